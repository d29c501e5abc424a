#!/usr/bin/env bash
# The Windows build in one command: builds the libraries for Windows once (scripts/windows-deps.sh,
# cached by version), cross-builds the programs and the tests with the `windows` preset, runs the
# core, CLI and window tests under Wine, makes the demo data set, and packs an installer and a
# portable zip into build-windows/packages. Long the first time, so scripts/test.sh leaves it out.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

deps=$(scripts/windows-deps.sh | tail -n 1)
export OUTFITTER_WINDOWS_DEPS=$deps
command -v ccache >/dev/null && export CMAKE_CXX_COMPILER_LAUNCHER=ccache
tree=build-windows
version=$(sed -n 's/^project(Outfitter VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# Wine keeps its own prefix beside the libraries' cache, made once; no Mono or Gecko prompts, no
# chatter, and no display: the tests run on Qt's offscreen platform.
export WINEPREFIX=${XDG_CACHE_HOME:-$HOME/.cache}/outfitter/wine
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "== a Wine prefix in $WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
fi
# Wine passes no QT_ variable from Linux on, so the prefix's own environment carries them: the
# fonts of the offscreen platform (the DejaVu fonts the Linux tests measure with), and QtTest's
# report on the standard output rather than the debugger's channel.
"$wine" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'Z:\usr\share\fonts\truetype\dejavu' /f >/dev/null
"$wine" reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null
# Wine offers the fonts of fonts-wine to programs only from the prefix's Fonts folder: Tahoma,
# which the system's dialog font ("MS Shell Dlg") stands for, goes there for looking at the
# program in this prefix, or Qt's windows platform falls back to a serif font whose taller lines
# cut the two-line captions.
cp -u /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
# Wine draws the title bars itself, as Windows does, rather than leaving them to the window
# manager: openbox, for one, puts minimise, maximise and close on every title bar whatever the
# window asks for, where the ring question has none. Its buttons are Marlett's glyphs.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null
cp -u /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
"$wineserver" -w
# One Wine server for the whole build and test run: one that quits between two programs while
# the next comes up breaks that program ("recvmsg: Connection reset by peer").
"$wineserver" -p
"$wine" cmd /c exit # the prefix's services up before anything is timed
trap '"$wineserver" -k 2>/dev/null || true' EXIT

echo "== configure and build ($tree)"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"

echo "== tests under Wine"
log=$tree/ctest.log
ctest --preset windows -j "$(nproc)" >"$log" 2>&1 || { tail -n 40 "$log"; exit 1; }
grep -A 30 'tests passed' "$log"
total=$(sed -n 's/.* tests failed out of \([0-9]*\).*/\1/p' "$log")
skipped=$(sed -n '/The following tests did not run/,/^$/p' "$log" | grep -c '(Skipped)' || true)
core=$(sed -n 's/^core *= .*(\([0-9]*\) tests.*/\1/p' "$log")
ui=$(sed -n 's/^ui *= .*(\([0-9]*\) tests.*/\1/p' "$log")

echo "== packages"
stage=$tree/stage
rm -rf "$stage" "$tree/packages"
mkdir -p "$tree/packages"
cmake --install "$tree" --prefix "$stage" --strip >/dev/null
# The zip unpacks into a folder of its own name.
zip_name=outfitter-$version-win64
rm -rf "$tree/zip"
mkdir -p "$tree/zip"
cp -r "$stage" "$tree/zip/$zip_name"
(cd "$tree/zip" && zip -qr9X "../packages/$zip_name.zip" "$zip_name")
makensis -V2 -DVERSION="$version" -DSTAGE="$PWD/$stage" -DOUTFILE="$PWD/$tree/packages/outfitter-$version-setup.exe" \
    -DLICENSE_FILE="$PWD/LICENSE" dist/windows/outfitter.nsi

size() { du -h --apparent-size "$1" | cut -f1; }
setup=$tree/packages/outfitter-$version-setup.exe
zip=$tree/packages/$zip_name.zip
echo "Windows: $(basename "$setup") $(size "$setup"), $(basename "$zip") $(size "$zip");" \
    "tests under Wine: $((total - skipped)) passed, $skipped skipped, of $total ($core core and CLI, $ui window);" \
    "$((SECONDS - started)) s"
