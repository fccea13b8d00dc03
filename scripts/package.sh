#!/usr/bin/env bash
# Builds the Debian package of the game: a release build in build/release, packaged by CPack into
# build/release/tanker_<version>-1_<arch>.deb (install it with `sudo apt-get install ./build/release/tanker_*.deb`).
# Usage: scripts/package.sh [-j N | --jobs N]   (or JOBS=N; default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
[[ ${#rest[@]} -eq 0 ]] || { echo "package: unknown argument '${rest[0]}'" >&2; exit 2; }
scripts/install-deps.sh build window package

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
cpack --preset deb
