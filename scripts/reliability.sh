#!/usr/bin/env bash
# The long checks of the saved progress and the file readers, beyond what CI
# runs: every fuzz target for a while, the kill harness at full length, and the
# game against a disk that refuses to save.
# Usage: scripts/reliability.sh [--fuzz-seconds S] [--kills N]
#   --fuzz-seconds S  how long each fuzz target runs (default 60)
#   --kills N         kills of the kill harness, of each kind (default 1000)
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz_seconds=60
kills=1000
while [[ $# -gt 0 ]]; do
  case "$1" in
    --fuzz-seconds) fuzz_seconds=$2; shift 2 ;;
    --kills) kills=$2; shift 2 ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    *) echo "reliability: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
done
scripts/install-deps.sh test

# The test build scripts/test.sh makes, without running its suite.
build=${TANKER_BUILD_DIR:-build/test}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DTANKER_BUILD_BENCH=ON \
  -DTANKER_BUILD_WINDOW=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target tanker store_commit_probe

failed=0
scripts/fuzz.sh --time "$fuzz_seconds" --jobs 2 || failed=1
scripts/kill_harness.sh --kills "$kills" --build "$build" || failed=1
scripts/save_faults.sh --build "$build" || failed=1
((failed == 0)) && echo "reliability: everything held" || echo "reliability: FAILED (see above)"
exit $failed
