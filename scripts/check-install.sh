#!/usr/bin/env bash
# Installs an existing build into a scratch prefix and packages it, then checks what a player or a
# packager would get: the installed game runs its first level from a copy of the prefix while the
# build tree is moved aside, an installed game without its assets says so in one line and exits 1,
# the desktop entry starts the game on a virtual display, the desktop entry and the AppStream file
# validate, and the Debian package holds the installed files with the control fields it needs.
# Usage: scripts/check-install.sh BUILD_DIR   (the build must have the window backend)
set -euo pipefail
[[ $# -eq 1 && -f "$1/CMakeCache.txt" ]] || { echo "usage: scripts/check-install.sh BUILD_DIR (a configured, built tree)" >&2; exit 2; }
build=$(cd "$1" && pwd)
aside="$build.moved-aside"
# A run stopped while the build tree was aside gets it back first.
if [[ -d "$aside" && ! -e "$build" ]]; then mv "$aside" "$build"; fi

scratch=$(mktemp -d -t tanker-install.XXXXXX)
cleanup() {
  if [[ -d "$aside" && ! -e "$build" ]]; then mv "$aside" "$build"; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "check-install: $*" >&2; exit 1; }
step() { echo "check-install: $*"; }

stage="$scratch/stage"
cmake --install "$build" --prefix "$stage/usr" >/dev/null
app_id=$(sed -n 's/^TANKER_APP_ID:STRING=//p' "$build/CMakeCache.txt")
[[ -n "$app_id" ]] || fail "the build has no TANKER_APP_ID"
expected=(
  usr/bin/tanker
  usr/share/tanker/levels/map.json
  usr/share/tanker/levels/level1.json
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  usr/share/man/man6/tanker.6.gz
  usr/share/doc/tanker/LICENSE
  usr/share/doc/tanker/copyright
)
for size in 16 24 32 48 64 128 256 512; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for f in "${expected[@]}"; do [[ -s "$stage/$f" ]] || fail "the install lacks $f"; done
# Every shipped data file, not only the levels.
diff <(cd assets && find . -type f | sort) <(cd "$stage/usr/share/tanker" && find . -type f | sort) >/dev/null ||
  fail "share/tanker differs from assets/"
step "installed ${#expected[@]} checked files and the whole assets folder"

desktop-file-validate "$stage/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net --explain "$stage/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net "$stage/usr/share/metainfo/$app_id.metainfo.xml" >&2 || true; fail "appstreamcli refused the metainfo"; }
man --warnings -l -Tutf8 "$stage/usr/share/man/man6/tanker.6.gz" 2>"$scratch/man.err" >/dev/null
[[ ! -s "$scratch/man.err" ]] || { cat "$scratch/man.err" >&2; fail "the manual page has roff warnings"; }
step "desktop entry, AppStream metainfo and manual page validate"

# The binary must not point back at the build tree.
if readelf -d "$stage/usr/bin/tanker" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
  fail "the installed tanker keeps a library path into $build"
fi

# Run from a copy of the prefix, with the build tree out of the way and no TANKER_ASSETS.
copy="$scratch/elsewhere"
cp -a "$stage" "$copy"
mv "$build" "$aside"
summary=$(cd "$scratch" && env -u TANKER_ASSETS "$copy/usr/bin/tanker" --headless --autoplay-level 1 \
  --data-dir "$scratch/data" | tail -n 1) || true
mv "$aside" "$build"
echo "$summary"
[[ "$summary" == "autoplay: levels 1/1, "* ]] || fail "the installed tanker did not complete level 1"
[[ -f "$scratch/data/settings.db" ]] || fail "the installed tanker did not save its progress in the fresh data folder"

# Without its assets the installed game stops with one line, and never reaches for the source tree.
rm -rf "$copy/usr/share/tanker"
rc=0
(cd "$scratch" && env -u TANKER_ASSETS "$copy/usr/bin/tanker" --headless --frames 1 --data-dir "$scratch/data2" \
  >/dev/null 2>"$scratch/noassets.err") || rc=$?
[[ $rc -eq 1 ]] || fail "without its assets the installed tanker exited with $rc, not 1"
[[ $(wc -l <"$scratch/noassets.err") -eq 1 ]] && grep -q "cannot find the game's assets" "$scratch/noassets.err" ||
  { cat "$scratch/noassets.err" >&2; fail "without its assets the installed tanker did not say so in one line"; }
step "installed game runs from a copy of the prefix; without its assets: $(cat "$scratch/noassets.err")"

# The desktop entry's command, found on the PATH, opens the game's window.
exec_line=$(sed -n 's/^Exec=//p' "$stage/usr/share/applications/$app_id.desktop")
rm -rf "$copy" && cp -a "$stage" "$copy"
(cd "$scratch" && PATH="$copy/usr/bin:$PATH" xvfb-run -a -s "-screen 0 1280x720x24" \
  $exec_line --frames 20 --mute --screenshot "$scratch/desktop.png" --data-dir "$scratch/data3" >/dev/null) ||
  fail "the desktop entry's command '$exec_line' did not run"
[[ -s "$scratch/desktop.png" ]] || fail "the desktop entry's command drew no window"
step "the desktop entry's command '$exec_line' opens the window"

# The Debian package, made from the same build.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$scratch"/deb/tanker_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "cpack made no tanker_*.deb"
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }
version=$("$stage/usr/bin/tanker" --version)
[[ "$(field Package)" == tanker ]] || fail "Package is '$(field Package)'"
[[ "$(field Version)" == "${version#tanker }-"* ]] || fail "Version '$(field Version)' is not that of '$version'"
[[ "$(field Architecture)" == "$(dpkg --print-architecture)" ]] || fail "Architecture is '$(field Architecture)'"
[[ "$(field Section)" == games ]] || fail "Section is '$(field Section)'"
[[ -n "$(field Maintainer)" && -n "$(field Description)" ]] || fail "Maintainer or Description is empty"
depends=$(field Depends)
for lib in libc6 libstdc++6 libsdl2-2.0-0 libepoxy0 libfontconfig1 libsqlite3-0 libbullet fonts-dejavu-core libgl1; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
diff <(cd "$stage" && find . -type f | sort) <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort) ||
  fail "the package does not hold exactly the installed files"
dpkg-deb -x "$deb" "$scratch/unpacked"
[[ "$("$scratch/unpacked/usr/bin/tanker" --version)" == "$version" ]] || fail "the packaged tanker does not run"
if file "$scratch/unpacked/usr/bin/tanker" | grep -q "not stripped"; then fail "the packaged tanker is not stripped"; fi
# Every dependency can be had on this system (a dry run: nothing is installed).
apt-get install --simulate -qq "$deb" >/dev/null 2>"$scratch/apt.err" ||
  { cat "$scratch/apt.err" >&2; fail "apt-get cannot install the package here"; }
step "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, Depends: $depends"
echo "check-install: passed"
