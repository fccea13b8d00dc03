#!/usr/bin/env bash
# Builds Tanker and starts it: in a window where there is a display, otherwise
# the headless run. Options are passed on to `tanker` (see `tanker --help`).
# Usage: scripts/play.sh [-j N | --jobs N] [tanker options...]   (or JOBS=N; default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
set -- "${rest[@]+"${rest[@]}"}"
scripts/install-deps.sh build window

build=${TANKER_BUILD_DIR:-build/play}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTANKER_BUILD_BENCH=OFF \
  -DTANKER_BUILD_WINDOW=ON >/dev/null
cmake --build "$build" -j "$jobs" --target tanker
if [[ $# -gt 0 ]]; then
  exec "$build/tanker" "$@"
fi
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  # Exit code 2 without options means the display could not be opened.
  rc=0
  "$build/tanker" || rc=$?
  [[ $rc -ne 2 ]] && exit $rc
fi
echo "play: no display to open a window on, running the game headless"
exec "$build/tanker" --headless --frames 600
