#!/usr/bin/env bash
# Installs what the Windows build needs from Debian and builds the libraries the program links
# for x86_64-w64-mingw32 from Debian's own source packages (libjpeg-turbo, qtbase, googletest),
# with Debian's patches applied. The result goes into a cache folder named after the versions,
# outside the source tree, so that the next run (and every work tree) reuses it. Prints the
# cache folder as its last line. scripts/windows.sh runs it; it can also run on its own.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

# The cross compiler with POSIX threads (std::thread needs them), the tools around it, Wine
# to run the tests, NSIS and zip to pack, nasm for libjpeg-turbo's SIMD code, dpkg-dev to unpack
# source packages, the host Qt tools (moc, uic, rcc) that a cross-built Qt leaves to the host, and
# nlohmann-json, whose headers serve every target (cmake/cross/nlohmann_json), and Debian's zlib
# built for Windows (the outfit codes' deflate).
outfitter_install_missing g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 \
    wine64 fonts-wine nsis nasm zip dpkg-dev qt6-base-dev-tools nlohmann-json3-dev libz-mingw-w64-dev

# Source packages come from deb-src entries for the same archives and suites as the machine's own
# Debian entries (each a copy of its entry, with the same key), added once.
if [ -z "$(apt-cache showsrc qt6-base 2>/dev/null)" ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    entries=$(apt-get indextargets --format '$(SOURCESENTRY)' 'Created-By: Packages' 'Origin: Debian' | sort -u)
    for entry in $entries; do
        file=${entry%:*} n=${entry##*:}
        case $file in
        *.sources) # deb822: the n-th stanza (a paragraph with a Types field)
            awk -v n="$n" 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:/ && ++k == n {
                sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$file"
            ;;
        *) # one-line style: the n-th line
            sed -n "${n}s/^deb /deb-src /p" "$file" ;;
        esac
    done >/tmp/outfitter-deb-src.$$
    case $entries in
    *.sources:*) target=/etc/apt/sources.list.d/outfitter-deb-src.sources ;;
    *) target=/etc/apt/sources.list.d/outfitter-deb-src.list ;;
    esac
    echo "Adding $target"
    "${sudo[@]}" install -m 644 /tmp/outfitter-deb-src.$$ "$target"
    rm -f /tmp/outfitter-deb-src.$$
    "${sudo[@]}" apt-get update -qq
fi

# The versions of the host's packages: the cross-built Qt must match the host tools exactly.
version_of() { dpkg-query -W -f='${Version}' "$1"; }
qt_version=$(version_of qt6-base-dev-tools)
jpeg_version=$(version_of libjpeg62-turbo-dev)
gtest_version=$(version_of googletest)
gcc_version=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
# Raised whenever the way the libraries are built changes, so that an old cache is not reused.
recipe=1
name="qtbase-${qt_version#*:}_jpeg-${jpeg_version#*:}_gtest-${gtest_version#*:}_gcc-$gcc_version-r$recipe"
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/outfitter
prefix=$cache_root/windows-deps-$name
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# Half-built caches are never reused: build in a work folder, install into the cache, and mark it
# complete only at the end. An interrupted run leaves the work folder, and the next one goes on
# where it stopped (its name carries the recipe, so no old setting is taken for a new one).
# Everything here runs niced: the machine is shared.
work=$cache_root/work-$name
rm -rf "$prefix"
mkdir -p "$work"
# The libraries' builds keep their own copy of the toolchain file, so that they do not depend on
# the work tree that started them.
toolchain=$work/mingw-w64.cmake
cp cmake/mingw-w64.cmake cmake/wine-run.sh "$work/"
export OUTFITTER_WINDOWS_DEPS=$prefix
jobs=$(nproc)
run() { nice -n 19 "$@"; }
cross_cmake() {
    run cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release "$@"
}

echo "== Debian's source packages (patches applied): qt6-base $qt_version, libjpeg-turbo $jpeg_version"
if [ ! -f "$work/sources.done" ]; then
    rm -rf "$work"/libjpeg-turbo* "$work"/qt6-base*
    (cd "$work" && apt-get source -qq "qt6-base=$qt_version" "libjpeg-turbo=$jpeg_version" >/dev/null)
    # Our own fixes on top of Debian's, for what Debian does not build (Qt for Windows).
    for patch in cmake/patches/qtbase-*.patch; do
        (cd "$work"/qt6-base-*/ && patch -p1 -s) <"$patch"
    done
    touch "$work/sources.done"
fi
jpeg_src=$(find "$work" -maxdepth 1 -type d -name 'libjpeg-turbo-*')
qt_src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*')

echo "== libjpeg-turbo for Windows (static, with SIMD)"
cross_cmake -S "$jpeg_src" -B "$work/jpeg-build" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON -DWITH_JPEG8=OFF >"$work/jpeg.log"
run cmake --build "$work/jpeg-build" -j "$jobs" >>"$work/jpeg.log"
run cmake --install "$work/jpeg-build" >>"$work/jpeg.log"

echo "== googletest for Windows (static), from Debian's googletest package"
cross_cmake -S /usr/src/googletest -B "$work/gtest-build" -DBUILD_GMOCK=OFF -DBUILD_SHARED_LIBS=OFF \
    >"$work/gtest.log"
run cmake --build "$work/gtest-build" -j "$jobs" >>"$work/gtest.log"
run cmake --install "$work/gtest-build" >>"$work/gtest.log"

# Only what the program uses: Core, Gui, Widgets and Test, the windows and offscreen platform
# plugins. Debian's tarball drops src/3rdparty/wintab, so tablet events are off; the bundled
# zlib, libpng, pcre2, FreeType (the offscreen plugin's fonts on Windows) and HarfBuzz stand in
# for system libraries the Windows side does not have.
echo "== qtbase for Windows (about 1,100 steps; the longest part, once per version)"
cross_cmake -S "$qt_src" -B "$work/qt-build" -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_testlib=ON -DFEATURE_tabletevent=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_androiddeployqt=OFF -DFEATURE_direct2d=OFF \
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_harfbuzz=ON -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_doubleconversion=OFF \
    >"$work/qt.log"
run cmake --build "$work/qt-build" -j "$jobs" >>"$work/qt.log"
run cmake --install "$work/qt-build" >>"$work/qt.log"

# Plain builds of the libraries, for the packages: nothing in them needs debugging symbols.
find "$prefix" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
