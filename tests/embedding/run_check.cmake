# Configures, builds and runs the embedding project in a fresh folder.
# cmake -DBINARY=dir -DCOMPILER=c++ [-DJOBS=n] -P run_check.cmake
if(NOT BINARY)
  message(FATAL_ERROR "run_check.cmake: set BINARY to a build folder")
endif()
if(NOT JOBS)
  set(JOBS 2)
endif()
file(REMOVE_RECURSE "${BINARY}")
# Unoptimised and without debug info: this checks the build's wiring, not the code.
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}" -B "${BINARY}"
                        "-DCMAKE_CXX_COMPILER=${COMPILER}" -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O0 -g0"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "embedding project: configuring failed (${rc})")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY}" --target embedding_probe -j ${JOBS} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "embedding project: building the probe failed (${rc})")
endif()
execute_process(COMMAND "${BINARY}/embedding_probe" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "embedding project: the probe exited with ${rc}")
endif()
file(REMOVE_RECURSE "${BINARY}")
