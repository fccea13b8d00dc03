#!/usr/bin/env bash
# Plays a level while the disk refuses the save: a file-size limit, a read-only
# folder and (as root) a full 64 KiB file system. Each time the game must say so
# once on stderr, end with exit code 3, leave the old file exactly as it was,
# and save the progress at the next run once the disk takes it again.
#
# Usage: scripts/save_faults.sh [--build DIR]   (default build/test, as scripts/test.sh makes)
# SAVE_FAULTS_VERBOSE=1 also shows what the game said each time.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/test
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "save_faults: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
done
game=$build/tanker
[[ -x "$game" ]] || { echo "save_faults: no $game: build the tests first (scripts/test.sh)" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "save_faults: needs sqlite3 (scripts/install-deps.sh test)" >&2; exit 2; }
work=$(mktemp -d)
mounted=()
cleanup() {
  local m
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || true; done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
root=$([[ $(id -u) -eq 0 ]] && echo yes || echo no)
failed=0

unlocked() { sqlite3 -batch "$1/settings.db" "SELECT value FROM settings WHERE key = 'unlockedLevels';"; }

# A save from an earlier run: level 1 unlocked, 100 coins, consent given.
make_save() {
  mkdir -p "$1"
  "$game" --headless --frames 5 --data-dir "$1" >/dev/null
  sqlite3 -batch "$1/settings.db" "INSERT OR REPLACE INTO settings VALUES('privacy', 'int', 1);"
}

# check NAME DIR COMMAND...: runs level 1 under COMMAND's refusal, then again freely.
check() {
  local name=$1 dir=$2 refuse=$3 allow=$4
  cp "$dir/settings.db" "$work/before.db"
  [[ -n "${SAVE_FAULTS_VERBOSE:-}" ]] && echo "save_faults: $name:" >&2
  local rc=0
  (eval "$refuse"; exec "$game" --headless --autoplay --autoplay-level 1 --data-dir "$dir") \
    >"$work/out" 2>"$work/err" || rc=$?
  eval "$allow"
  [[ -n "${SAVE_FAULTS_VERBOSE:-}" ]] && cat "$work/err" >&2
  local said
  said=$(grep -c "^tanker: Progress could not be saved (" "$work/err" || true)
  local problems=()
  ((rc == 3)) || problems+=("exit code $rc, not 3")
  ((said == 1)) || problems+=("said $said times on stderr")
  [[ $(wc -l <"$work/err") -eq 1 ]] || problems+=("stderr: $(tr '\n' '|' <"$work/err")")
  cmp -s "$dir/settings.db" "$work/before.db" || problems+=("the old file changed")
  grep -q "level 1 complete" "$work/out" || problems+=("the level was not played to its end")
  rc=0
  "$game" --headless --autoplay --autoplay-level 1 --data-dir "$dir" >"$work/out" 2>"$work/err" || rc=$?
  ((rc == 0)) || problems+=("the next run exited with $rc: $(head -n 1 "$work/err")")
  [[ "$(unlocked "$dir")" == 2 ]] || problems+=("the next run did not save level 2 unlocked")
  if ((${#problems[@]} == 0)); then
    echo "save_faults: $name: exit 3, said once, the old file untouched, saved by the next run"
  else
    echo "save_faults: $name: FAILED: ${problems[*]}"
    failed=1
  fi
}

# The kernel would end the game at the write without the store ignoring SIGXFSZ.
make_save "$work/limit"
check "file-size limit" "$work/limit" "ulimit -f 4" ":"

make_save "$work/readonly"
if [[ $root == yes ]]; then
  # Root writes through permissions; a read-only mount stops it.
  mount --bind "$work/readonly" "$work/readonly"
  mounted+=("$work/readonly")
  mount -o remount,bind,ro "$work/readonly"
  check "read-only folder" "$work/readonly" ":" "umount '$work/readonly'"
else
  check "read-only folder" "$work/readonly" "chmod a-w '$work/readonly'" "chmod u+w '$work/readonly'"
fi

if [[ $root == yes ]]; then
  mkdir -p "$work/small"
  mount -t tmpfs -o size=64k tmpfs "$work/small"
  mounted+=("$work/small")
  make_save "$work/small/data"
  # Fill what is left, so that no journal finds room.
  dd if=/dev/zero of="$work/small/filler" bs=1k 2>/dev/null || true
  check "full disk (64 KiB)" "$work/small/data" ":" "rm -f '$work/small/filler'"
else
  echo "save_faults: full disk: skipped (mounting a 64 KiB file system needs root)"
fi
exit $failed
