#!/usr/bin/env bash
# Runs the window tests on a virtual display (Xvfb with Mesa's software renderer).
# Usage: tests/backend/run_under_xvfb.sh [build-dir] [gtest options...]
set -euo pipefail
build=${1:-build}
shift || true
exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$build/tests/backend/window_tests" "$@"
