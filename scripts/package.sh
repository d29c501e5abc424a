#!/usr/bin/env bash
# Builds the Debian package build-package/outfitter_<version>_amd64.deb with cpack, then checks
# the desktop entry, the metainfo and the package with their validators. The package's
# dependencies come from dpkg-shlibdeps: the libraries the programs are linked against.
# Slow (a tree of its own with Debian's build flags), so scripts/test.sh does not run it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
# dpkg-dev: dpkg-shlibdeps and dpkg-buildflags; file: cpack finds the binaries to strip with it.
outfitter_install_missing dpkg-dev file lintian

tree=build-package
# Debian's compiler and linker flags (hardening included), as a Debian build would use them;
# the package preset takes them from these variables.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
OUTFITTER_PACKAGE_CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
OUTFITTER_PACKAGE_LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export OUTFITTER_PACKAGE_CXXFLAGS OUTFITTER_PACKAGE_LDFLAGS
cmake --preset package
cmake --build --preset package -j "$(nproc)"
rm -f "$tree"/outfitter_*.deb
(cd "$tree" && cpack -G DEB)
deb=$(ls "$tree"/outfitter_*_amd64.deb)

echo "== desktop-file-validate"
desktop-file-validate "$tree"/dist/*.desktop
echo "== appstreamcli validate"
appstreamcli validate --no-net "$tree"/dist/*.metainfo.xml
echo "== lintian"
# Errors fail the build; the rest is shown with an explanation of each tag.
lintian --info --display-info --fail-on error "$deb"
echo "Built $deb"
