#!/usr/bin/env bash
# Installs the Debian packages Tanker needs, only those that are missing.
# Usage: scripts/install-deps.sh [build|test|window|package|fuzz]...   (default: build)
#   build    compiler, CMake and the libraries of the game
#   test     build + GoogleTest, Google Benchmark, sqlite3 to read saved settings and strace
#            for the kill harness
#   window   build + SDL2, OpenAL Soft, OpenGL (libepoxy, Mesa), Dear ImGui, fontconfig, fonts and Xvfb
#   package  build + what makes and checks the Debian package (dpkg-dev, file, the desktop entry
#            and AppStream validators, man to check the manual page)
#   fuzz     build + clang with its libFuzzer and sanitizer runtimes
set -euo pipefail

build_pkgs=(g++ cmake make pkg-config libsqlite3-dev libglm-dev libbullet-dev nlohmann-json3-dev)
test_pkgs=(libgtest-dev libgmock-dev libbenchmark-dev sqlite3 strace)
window_pkgs=(libsdl2-dev libopenal-dev libepoxy-dev libimgui-dev libstb-dev libfontconfig-dev fonts-dejavu-core
             libgl1-mesa-dri xvfb xauth)
package_pkgs=(dpkg-dev file desktop-file-utils appstream man-db)
fuzz_pkgs=(clang libclang-rt-14-dev)

wanted=("${build_pkgs[@]}")
for set in "${@:-build}"; do
  case "$set" in
    build) ;;
    test) wanted+=("${test_pkgs[@]}") ;;
    window) wanted+=("${window_pkgs[@]}") ;;
    package) wanted+=("${package_pkgs[@]}") ;;
    fuzz) wanted+=("${fuzz_pkgs[@]}") ;;
    *) echo "install-deps: unknown package set '$set' (build, test, window, package or fuzz)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "install-deps: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
