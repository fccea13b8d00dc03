#!/usr/bin/env bash
# Builds Tanker with its tests and runs all of them; the window tests run on a
# virtual display (Xvfb with Mesa's software renderer).
# Usage: scripts/test.sh            (extra CMake options may follow, e.g. -DTANKER_SANITIZE=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test window

build=${TANKER_BUILD_DIR:-build/test}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANKER_BUILD_TESTS=ON -DTANKER_BUILD_BENCH=ON \
  -DTANKER_BUILD_WINDOW=ON "$@" >/dev/null
cmake --build "$build" -j "$jobs"
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --test-dir "$build" -j "$jobs" --output-on-failure

# The whole career played by the built-in bot from a fresh data folder.
career=$(mktemp -d)
trap 'rm -rf "$career"' EXIT
"$build/tanker" --headless --autoplay --data-dir "$career" | tail -n 1
