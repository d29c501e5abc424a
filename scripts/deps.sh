# Sourced by every script here: installs the Debian packages that dpkg reports missing.
OUTFITTER_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libjpeg62-turbo-dev
                    googletest libgtest-dev nlohmann-json3-dev zlib1g-dev fonts-dejavu-core libxcb1-dev
                    # the program's own window on a Wayland desktop
                    qt6-wayland
                    # the validators of the desktop entry and the metainfo, run by the tests
                    desktop-file-utils appstream)

outfitter_install_missing() {
    local missing=() pkg
    for pkg in "${OUTFITTER_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
