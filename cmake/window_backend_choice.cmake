# Decides whether the window backend is built (TANKER_WINDOW): AUTO builds it when SDL2, OpenAL, libepoxy
# (OpenGL), Dear ImGui, stb and fontconfig are all found and says what is missing otherwise; ON
# insists on them; OFF leaves a headless-only game.
set(TANKER_WINDOW_MODULES sdl2 openal epoxy imgui stb fontconfig)
set(TANKER_WINDOW_DEBIAN_PACKAGES "libsdl2-dev libopenal-dev libepoxy-dev libimgui-dev libstb-dev libfontconfig-dev")

string(TOUPPER "${TANKER_BUILD_WINDOW}" tanker_window_choice)
if(tanker_window_choice STREQUAL "AUTO" OR TANKER_BUILD_WINDOW)
  set(tanker_window_missing)
  foreach(module IN LISTS TANKER_WINDOW_MODULES)
    pkg_check_modules(tanker_probe_${module} QUIET ${module})
    if(NOT tanker_probe_${module}_FOUND)
      list(APPEND tanker_window_missing ${module})
    endif()
  endforeach()
  list(JOIN tanker_window_missing ", " tanker_window_missing)
  set(tanker_window_advice "Install ${TANKER_WINDOW_DEBIAN_PACKAGES} (or run scripts/install-deps.sh window)")
  if(NOT tanker_window_missing)
    set(TANKER_WINDOW ON)
  elseif(tanker_window_choice STREQUAL "AUTO")
    message(WARNING "Tanker: building without the window (only --headless will run): not found: "
                    "${tanker_window_missing}. ${tanker_window_advice} and configure again.")
    set(TANKER_WINDOW OFF)
  else()
    message(FATAL_ERROR "Tanker: TANKER_BUILD_WINDOW is ON but these are not found: ${tanker_window_missing}. "
                        "${tanker_window_advice}, or configure with -DTANKER_BUILD_WINDOW=AUTO or OFF.")
  endif()
else()
  set(TANKER_WINDOW OFF)
endif()
if(TANKER_WINDOW)
  message(STATUS "Tanker: building the window backend (SDL2, OpenGL 3.3, Dear ImGui)")
endif()
