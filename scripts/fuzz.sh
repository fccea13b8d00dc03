#!/usr/bin/env bash
# Fuzzes the readers of the game's files and the saved-settings store with
# libFuzzer (clang, AddressSanitizer and UndefinedBehaviorSanitizer).
# Usage: scripts/fuzz.sh [--time SECONDS | --runs N] [--jobs J] [target...]
#   --time SECONDS  how long each target runs (default 60)
#   --runs N        run each target for N inputs instead
#   --jobs J        targets fuzzed at once (default 1)
#   target          level_reader, map_reader, truck_reader, settings_store (default: all)
# The corpus grows in build/fuzz/corpus/<target> from the shipped files and the
# inputs under fuzz/regressions/; an input that breaks a target is kept in
# build/fuzz/findings/<target>/ and the script exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=60)
jobs=1
targets=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --time) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    -*) echo "fuzz: unknown option '$1' (see --help)" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
all=(level_reader map_reader truck_reader settings_store)
[[ ${#targets[@]} -eq 0 ]] && targets=("${all[@]}")
for t in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $t "* ]] || { echo "fuzz: no target '$t' (${all[*]})" >&2; exit 2; }
done

scripts/install-deps.sh build fuzz
build=${TANKER_FUZZ_BUILD_DIR:-build/fuzz}
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANKER_FUZZ=ON \
  -DTANKER_SANITIZE=ON -DTANKER_BUILD_TESTS=OFF -DTANKER_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]/#/fuzz_}"

# The store's target writes a file per input: a folder in memory keeps that off the disk.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=${TMPDIR:-/dev/shm}

seeds() {
  case "$1" in
    level_reader) ls assets/levels/level*.json assets/levels/freeroam.json ;;
    map_reader) ls assets/levels/map.json ;;
    truck_reader) ls assets/levels/trucks.json ;;
    settings_store) ls fuzz/seeds/settings_store/* ;;
  esac
}
maxlen() {
  case "$1" in
    map_reader) echo 131072 ;;
    settings_store) echo 65536 ;;
    *) echo 16384 ;;
  esac
}

run_one() {
  local t=$1 corpus="$build/corpus/$1" seed="$build/seeds/$1" found="$build/findings/$1"
  mkdir -p "$corpus" "$seed" "$found"
  cp $(seeds "$t") "$seed/"
  local dirs=("$corpus" "$seed")
  [[ -d fuzz/regressions/$t ]] && dirs+=("fuzz/regressions/$t")
  local rc=0
  "$build/fuzz/fuzz_$t" "${limit[@]}" -max_len="$(maxlen "$t")" -print_final_stats=1 \
    -artifact_prefix="$found/" "${dirs[@]}" >"$build/$t.log" 2>&1 || rc=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$t.log" | tail -n 1)
  if [[ $rc -eq 0 ]]; then
    echo "fuzz: $t: ${runs:-?} inputs, no finding"
  else
    echo "fuzz: $t: FINDING after ${runs:-?} inputs (exit $rc); see $build/$t.log and $found/"
  fi
  return $rc
}

failed=0
pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  if [[ ${#pids[@]} -ge $jobs ]]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit $failed
