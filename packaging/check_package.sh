#!/usr/bin/env bash
# Builds the Debian package from a finished build tree, unpacks it into a temporary folder
# as dpkg would lay it out, runs both programs from there and validates the desktop files.
# Usage: check_package.sh BUILD_DIR BUILD_TREE_RENDERER
set -euo pipefail

build=$(cd "$1" && pwd)
build_renderer=$2
app_id=org.ombrel.Pulsewright
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Packed into a folder of our own, so a package made by `make package` is left alone.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

control=$(dpkg-deb -f "$deb")
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Computed by dpkg-shlibdeps: Qt and the C++ runtime appear only through it.
depends_on() {
  local entry
  IFS=, read -ra entries <<<"$depends"
  for entry in "${entries[@]}"; do
    read -r entry _ <<<"$entry"
    [ "$entry" = "$1" ] && return 0
  done
  return 1
}
for package in libqt5core5a libqt5widgets5 libstdc++6 libmediainfo0v5 libltc11 fonts-liberation; do
  depends_on "$package" || fail "Depends lacks $package"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = ffmpeg ] || fail "Recommends is not ffmpeg: $control"

# Debian's own checks of the package: an error fails it, the rest is shown.
lintian --fail-on error --no-tag-display-limit "$deb" >"$work/lintian.txt" 2>&1 \
  || { cat "$work/lintian.txt" >&2; fail "lintian finds errors in the package"; }
cat "$work/lintian.txt"

root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
for file in bin/pulsewright bin/pulsewright-render \
  share/pulsewright/style.css share/pulsewright/manual.pdf share/pulsewright/themes/dark.json \
  share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$app_id.svg share/icons/hicolor/256x256/apps/$app_id.png \
  share/man/man1/pulsewright-render.1.gz share/man/man1/pulsewright.1.gz share/mime/packages/$app_id.xml \
  share/doc/pulsewright/copyright share/doc/pulsewright/changelog.gz; do
  [ -f "$usr/$file" ] || fail "missing /usr/$file"
done
# A PNG's width and height are the big-endian words at bytes 16 and 20.
size=$(od -An -tx1 -j16 -N8 "$usr/share/icons/hicolor/256x256/apps/$app_id.png" | tr -d ' \n')
[ "$size" = 0000010000000100 ] || fail "the PNG icon is not 256 x 256 ($size)"

# A build-folder RPATH would make the installed programs load libraries from a build tree.
for program in pulsewright pulsewright-render; do
  if readelf -d "$usr/bin/$program" | grep -Eq 'RPATH|RUNPATH'; then
    fail "$program carries an RPATH: $(readelf -d "$usr/bin/$program" | grep -E 'RPATH|RUNPATH')"
  fi
done

export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
mkdir -p "$HOME"
"$usr/bin/pulsewright-render" --help >"$work/help.txt" || fail "--help exits with $?"
grep -q '^Usage: pulsewright-render' "$work/help.txt" || fail "--help prints no usage"

# One second at 25 fps: 48000 samples of 16 bits after the 654-byte Broadcast WAVE header,
# the same bytes as the build tree's renderer makes.
"$usr/bin/pulsewright-render" --quiet --clip 25,10000000,00000100 --out "$work/wav" \
  || fail "rendering from the package exits with $?"
"$build_renderer" --quiet --clip 25,10000000,00000100 --out "$work/reference" \
  || fail "rendering from the build tree exits with $?"
wavs=("$work"/wav/*.wav)
[ ${#wavs[@]} -eq 1 ] && [ -f "${wavs[0]}" ] || fail "expected one .wav, got: ${wavs[*]}"
[ "$(stat -c %s "${wavs[0]}")" -eq $((654 + 48000 * 2)) ] || fail "$(basename "${wavs[0]}") is $(stat -c %s "${wavs[0]}") bytes"
cmp "${wavs[0]}" "$work/reference/$(basename "${wavs[0]}")" || fail "the packaged renderer wrote other bytes"

# One program paints the movies too, from the package as from the build tree.
[ ! -e "$usr/bin/pulsewright-render-movies" ] || fail "the package still holds pulsewright-render-movies"
if command -v ffmpeg >/dev/null; then
  "$usr/bin/pulsewright-render" --quiet --set VITCout=true --set LTCout=false --set addLTCtoVITC=false \
    --set codec=PNG --set Hsize=96 --set Vsize=54 --clip 25,10000000,00000005,,movie --out "$work/movie" \
    || fail "a movie from the package exits with $?"
  [ -s "$work/movie/movie.mov" ] || fail "the packaged renderer made no movie"
fi

# The window finds its theme in share/pulsewright (it says so on standard output when not).
set +e
QT_QPA_PLATFORM=offscreen timeout 5 "$usr/bin/pulsewright" >"$work/window.txt" 2>&1
status=$?
set -e
[ $status -eq 124 ] || { cat "$work/window.txt" >&2; fail "the window ended by itself with $status"; }
if grep -q 'failed to import' "$work/window.txt"; then
  fail "the window did not find its theme: $(cat "$work/window.txt")"
fi

desktop-file-validate "$usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.txt" 2>&1 \
  || { cat "$work/appstream.txt" >&2; fail "appstreamcli validate"; }
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  man --warnings -E UTF-8 -l -Tutf8 -Z "$usr/share/man/man1/pulsewright-render.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the man page warns: $warnings"
echo "package checks passed"
