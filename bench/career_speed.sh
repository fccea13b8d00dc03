#!/usr/bin/env bash
# Plays the whole career headless three times and prints each run's summary line; its "speed" is game
# time over wall time. Measure on a Release build.
#   bench/career_speed.sh [path/to/tanker] [runs]
set -euo pipefail
tanker="${1:-build-release/tanker}"
runs="${2:-3}"
if [[ ! -x "$tanker" ]]; then
    echo "career_speed: no executable at '$tanker' (build a Release tree first)" >&2
    exit 2
fi
for ((i = 1; i <= runs; i++)); do
    data="$(mktemp -d)"
    "$tanker" --headless --autoplay --data-dir "$data" | tail -n 1
    rm -rf "$data"
done
