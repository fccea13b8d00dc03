#!/usr/bin/env bash
# Kills the game while it plays and while it saves, again and again, and checks
# the saved progress after every kill: the file passes SQLite's integrity check
# and the game reads it without keeping it aside, progress never goes back, and
# nothing the game had flushed is lost.
#
# Usage: scripts/kill_harness.sh [--kills N] [--lanes L] [--build DIR] [--seed S]
#   --kills N    N headless careers killed with SIGKILL at random moments, and N kills
#                injected at the system calls of commits (spread evenly over every kind of
#                system call a commit makes, with strace's inject) (default 100)
#   --lanes L    careers played at once (default: the number of cores, at most 4)
#   --build DIR  a test build of the project (default build/test, as scripts/test.sh makes)
#   --seed S     where the random kill moments start (default 1)
# CI runs the default 100; `--kills 1000` is the long run.
set -euo pipefail
cd "$(dirname "$0")/.."

kills=100
lanes=$(nproc 2>/dev/null || echo 2)
((lanes > 4)) && lanes=4
build=build/test
seed=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --kills) kills=$2; shift 2 ;;
    --lanes) lanes=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) echo "kill_harness: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
done
for tool in strace sqlite3; do
  command -v "$tool" >/dev/null || { echo "kill_harness: needs $tool (scripts/install-deps.sh test)" >&2; exit 2; }
done
game=$build/tanker
probe=$build/tests/store_commit_probe
for program in "$game" "$probe"; do
  [[ -x "$program" ]] || { echo "kill_harness: no $program: build the tests first (scripts/test.sh)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- what a save holds ----------------------------------------------------------

# "key=value" lines of a settings file, read from a copy so that a journal left by the kill is
# rolled back there and the game still finds it in place at its next start.
read_save() {
  local dir=$1 copy=$2
  rm -rf "$copy"
  mkdir -p "$copy"
  [[ -f "$dir/settings.db" ]] || return 0
  cp "$dir"/settings.db* "$copy/"
  local verdict
  verdict=$(sqlite3 -batch "$copy/settings.db" 'PRAGMA integrity_check;' 2>&1 | head -n 1)
  [[ "$verdict" == ok ]] || { echo "integrity check: $verdict"; return 1; }
  sqlite3 -batch "$copy/settings.db" "SELECT key || '=' || value FROM settings;" 2>/dev/null || true
}
value_of() { sed -n "s/^$1=//p" <<<"$2" | head -n 1; }

# ---- careers killed at random moments ----------------------------------------------

# The coins a run may have left on the disk: the last coin count the bot announced after a flush
# (a level starting or complete), less any purchase it announced since (those may or may not have
# landed, in order), or plus one more level's reward that landed before its line was printed.
coins_ok() {
  local out=$1 before=$2 now=$3
  awk -v before="$before" -v now="$now" '
    function abs(x) { return x < 0 ? -x : x }
    /level [0-9]+ (start|complete)/ && match($0, /coins -?[0-9]+/) {
      base = substr($0, RSTART + 6, RLENGTH - 6); n = 0; next
    }
    /shop: bought truck/ && match($0, /for [0-9]+/) { paid[++n] = substr($0, RSTART + 4, RLENGTH - 4); next }
    /fuel stop: full tank/ { paid[++n] = 100; next }
    /fuel stop: half tank/ { paid[++n] = 50; next }
    END {
      if (base == "") base = before
      if (base == "") exit 0
      if (now == "") exit 1
      c = base
      if (abs(now - c) <= 0.5) exit 0
      for (i = 1; i <= n; i++) { c -= paid[i]; if (abs(now - c) <= 0.5) exit 0 }
      if (now - c >= 399.5 && now - c <= 700) exit 0
      exit 1
    }' "$out"
}

# One lane: careers in its own folders, each run killed after a random moment, until it has
# made its share of kills. Writes "kills lost" to its result file; failures go to its log.
career_lane() {
  local lane=$1 share=$2 result=$3 logf=$4
  RANDOM=$((seed * 1000 + lane))
  local dir="$work/career-$lane-0" folders=0 replays=0 made=0 lost=0 runs=0 broken=0 files=0 intact=0
  local prev="" out="$work/out-$lane" err="$work/err-$lane" copy="$work/copy-$lane"
  mkdir -p "$dir"
  while ((made < share)); do
    # Most kills inside a level, some long enough for the bot to reach the later ones, and some
    # right after the bot said a level was complete: what it saw must be on the disk.
    local pick=$((RANDOM % 100)) ms
    ms=$((pick < 50 ? RANDOM % 2000 : 2000 + RANDOM % 5000))
    "$game" --headless --autoplay --data-dir "$dir" >"$out" 2>"$err" &
    local pid=$!
    if ((pick >= 80)); then
      local waited=0
      while ((waited < 800)) && ! grep -q "complete, coins" "$out" && kill -0 "$pid" 2>/dev/null; do
        sleep 0.01; ((++waited))
      done
      sleep "0.0$((RANDOM % 5))"
    else
      sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
    fi
    kill -KILL "$pid" 2>/dev/null || true
    local rc=0
    wait "$pid" 2>/dev/null || rc=$?
    ((++runs))
    local bad=""
    if ((rc != 137)); then
      # The run ended by itself first: a career or a replay of the last level done.
      [[ $rc -eq 0 ]] || bad="run $runs ended with exit code $rc: $(tail -n 2 "$err" "$out" | tr '\n' ' ')"
      # A game that cannot run gives nothing to kill: stop rather than spin.
      if [[ $rc -ne 0 ]] && ((++broken >= 3)); then
        echo "lane $lane: the game ended by itself with an error three times in a row; lane stopped" >>"$logf"
        lost=$((lost + 1))
        break
      fi
    else
      ((++made))
      broken=0
    fi
    if grep -q "kept aside\|could not be saved" "$err"; then bad="run $runs: $(head -n 1 "$err")"; fi
    if ls "$dir"/settings.db.unreadable-* >/dev/null 2>&1; then bad="run $runs: the game kept the save aside"; fi
    local now
    local found=0
    [[ -f "$dir/settings.db" ]] && found=1 && ((++files))
    if ! now=$(read_save "$dir" "$copy"); then bad="run $runs: $now"; else intact=$((intact + found)); fi
    if [[ -z "$bad" ]]; then
      local k
      for k in unlockedLevels car1 car2 car3 privacy; do
        local was is
        was=$(value_of "$k" "$prev"); is=$(value_of "$k" "$now")
        if [[ -n "$was" && ( -z "$is" || "$is" -lt "$was" ) ]]; then bad="run $runs: $k went back from $was to ${is:-nothing}"; fi
      done
      local done_level
      done_level=$(sed -n 's/.*level \([0-9]*\) complete.*/\1/p' "$out" | tail -n 1)
      if [[ -n "$done_level" && "$(value_of unlockedLevels "$now")" -le "$done_level" ]]; then
        bad="run $runs: level $done_level was complete but unlockedLevels is $(value_of unlockedLevels "$now")"
      fi
      local truck
      truck=$(sed -n 's/.*level [0-9]* start, truck \([0-9]\).*/\1/p' "$out" | tail -n 1)
      if [[ -n "$truck" && "$truck" -ge 2 && "$(value_of "car$((truck - 1))" "$now")" != 1 ]]; then
        bad="run $runs: played truck $truck, which the save does not own"
      fi
      if ! coins_ok "$out" "$(value_of currency "$prev")" "$(value_of currency "$now")"; then
        bad="run $runs: coins $(value_of currency "$now") after $(grep -E 'level [0-9]+ (start|complete)' "$out" | tail -n 1)"
      fi
    fi
    if [[ -n "$bad" ]]; then
      ((++lost))
      echo "lane $lane, folder $folders: $bad" >>"$logf"
      cp -r "$dir" "$work/kept-$lane-$runs" 2>/dev/null || true
      prev=""
    else
      prev=$now
    fi
    # A finished career replays its last level a couple of times, then a new career begins.
    if [[ "$(value_of unlockedLevels "$now")" == 9 ]] && grep -q "done: levels" "$out"; then ((++replays)); fi
    if ((replays >= 2)) || [[ -n "$bad" ]]; then
      ((++folders)); replays=0; prev=""
      dir="$work/career-$lane-$folders"; mkdir -p "$dir"
    fi
  done
  echo "$made $lost $runs $((folders + 1)) $files $intact" >"$result"
}

echo "kill_harness: $kills careers killed at random moments ($lanes at once)"
pids=()
for ((l = 0; l < lanes; l++)); do
  share=$((kills / lanes + (l < kills % lanes ? 1 : 0)))
  career_lane "$l" "$share" "$work/result-$l" "$work/failures" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done
career_kills=0 career_lost=0 career_runs=0 career_folders=0 career_files=0 career_intact=0
for ((l = 0; l < lanes; l++)); do
  read -r m lo r f fo ok <"$work/result-$l"
  career_kills=$((career_kills + m)); career_lost=$((career_lost + lo))
  career_runs=$((career_runs + r)); career_folders=$((career_folders + f))
  career_files=$((career_files + fo)); career_intact=$((career_intact + ok))
done
echo "kill_harness: careers: $career_kills kills in $career_runs runs over $career_folders careers, $career_lost with progress lost or damaged"
echo "kill_harness: careers: integrity_check ok on $career_intact of the $career_files saves found after a run (the other runs ended before their first flush)"
[[ -f "$work/failures" ]] && sed 's/^/kill_harness:   /' "$work/failures"

# ---- kills injected at each system call of a commit ---------------------------------

# Which system calls a commit makes, and how often: a trace of the probe's commits, from the
# moment it first opens the file.
flushes=8
trace_dir="$work/trace-dir"
mkdir -p "$trace_dir"
# From a file that exists, as every injected run below starts.
"$probe" "$trace_dir" 1 >/dev/null
strace -f -qq -o "$work/trace" "$probe" "$trace_dir" "$flushes" >/dev/null
calls=$(awk '{ split($2, a, "("); name = a[1] }
             name ~ /^[a-z_0-9]+$/ { seen[name]++; if (m) after[name]++ }
             /settings\.db/ && !m { m = 1; after[name]++ }
             END { for (n in after) if (n != "exit_group") print n, seen[n] - after[n], seen[n] }' "$work/trace" | sort)
kinds=$(wc -l <<<"$calls")
# The durability the commits promise, as the trace shows it.
syncs=$(grep -c 'fdatasync\|fsync' "$work/trace" || true)
# A journal removal counts when a sync follows it before the probe reports the flush returned.
dir_synced=$(awk '/unlink\(.*settings\.db-journal/ { u = 1; next }
                  u && /f(data)?sync\(/ { n++; u = 0 }
                  /write\(1, "flushed/ { u = 0 }
                  END { print n + 0 }' "$work/trace")
echo "kill_harness: a commit: $((syncs / flushes)) syncs; $dir_synced of $flushes journal removals synced to the folder before the flush returned"

echo "kill_harness: $kills kills injected at $kinds kinds of system call inside commits"
inject_dir="$work/inject"
check_dir="$work/inject-check"
mkdir -p "$inject_dir"
"$probe" "$inject_dir" 1 >/dev/null
injected=0 inject_lost=0 acked=0 inject_intact=0
per=$(((kills + kinds - 1) / kinds))
while read -r name first last; do
  total=$((last - first))
  for ((i = 0; i < per && injected < kills; i++)); do
    # Evenly over this call's occurrences inside commits.
    when=$((first + 1 + (total > 1 ? i * (total - 1) / (per > 1 ? per - 1 : 1) : 0)))
    before=$("$probe" "$inject_dir" 2>"$work/inject-err" | sed -n 's/^counter //p') || {
      inject_lost=$((inject_lost + 1)); echo "kill_harness:   before a kill at $name #$when: $(cat "$work/inject-err")"; break; }
    rc=0
    # In a subshell, whose report of the kill goes nowhere.
    (strace -f -qq -o /dev/null -e trace="$name" -e inject="$name:signal=SIGKILL:when=$when" \
      "$probe" "$inject_dir" "$flushes" >"$work/inject-out" 2>/dev/null; exit $?) 2>/dev/null || rc=$?
    ((rc == 137)) || continue  # the probe finished before that call came
    injected=$((injected + 1))
    last_ack=$(sed -n 's/^flushed //p' "$work/inject-out" | tail -n 1)
    floor=${last_ack:-$before}
    [[ -n "$last_ack" ]] && acked=$((acked + 1))
    after=$("$probe" "$inject_dir" 2>"$work/inject-err" | sed -n 's/^counter //p') || after=""
    rm -rf "$check_dir"; mkdir -p "$check_dir"
    cp "$inject_dir"/settings.db* "$check_dir/" 2>/dev/null || true
    verdict=$(sqlite3 -batch "$check_dir/settings.db" 'PRAGMA integrity_check;' 2>&1 | head -n 1)
    [[ "$verdict" == ok ]] && inject_intact=$((inject_intact + 1))
    if [[ -z "$after" || "$verdict" != ok || "$after" -lt "$floor" || "$after" -gt $((floor + 1)) ]]; then
      inject_lost=$((inject_lost + 1))
      echo "kill_harness:   kill at $name #$when: counter ${after:-unreadable} after ${last_ack:-no} acknowledged flush (before: $before), integrity: $verdict $(cat "$work/inject-err")"
      rm -rf "$inject_dir"; mkdir -p "$inject_dir"; "$probe" "$inject_dir" 1 >/dev/null
    fi
  done
done <<<"$calls"
echo "kill_harness: commits: $injected kills ($acked after at least one acknowledged flush), $inject_lost with a flushed value lost or the file damaged"
echo "kill_harness: commits: integrity_check ok on $inject_intact of the $injected saves after a kill"

durable=$((dir_synced == flushes ? 0 : 1))
((durable == 0)) || echo "kill_harness:   a commit returned before its journal's removal was on the disk"
if ((career_lost + inject_lost + durable > 0)); then
  echo "kill_harness: FAILED"
  exit 1
fi
echo "kill_harness: $((career_kills + injected)) kills, nothing lost"
