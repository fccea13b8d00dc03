#!/usr/bin/env bash
# Builds Tanker with its tests and runs all of them; the window tests run on a
# virtual display (Xvfb with Mesa's software renderer). Then the bot plays the
# career, and the build is installed and packaged and the result checked.
# Usage: scripts/test.sh [-j N | --jobs N] [CMake options...]   (or JOBS=N; default: every core)
#        e.g. scripts/test.sh -j 2 -DTANKER_SANITIZE=ON
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
set -- "${rest[@]+"${rest[@]}"}"
scripts/install-deps.sh test window package

build=${TANKER_BUILD_DIR:-build/test}
# Line tables (-g1) are all a failing test's backtrace or a sanitizer's report needs; full debug
# information made the build a third slower, which a two-core machine feels most.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DBUILD_TESTING=ON -DTANKER_BUILD_BENCH=ON -DTANKER_BUILD_WINDOW=ON "$@" >/dev/null
cmake --build "$build" -j "$jobs"
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --test-dir "$build" -j "$jobs" --output-on-failure --no-tests=error

# The whole career played by the built-in bot from a fresh data folder.
career=$(mktemp -d)
trap 'rm -rf "$career"' EXIT
"$build/tanker" --headless --autoplay --data-dir "$career" | tail -n 1

# The same build installed and packaged, as a player or a packager gets it.
scripts/check-install.sh "$build"

# The saved progress under kills: 100 careers killed at random moments and 100 kills inside
# commits (scripts/kill_harness.sh --kills 1000 is the long run).
scripts/kill_harness.sh --kills 100 --build "$build"
