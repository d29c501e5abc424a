#!/usr/bin/env bash
# Installs what is missing, builds the program and the demo data set, and starts the program
# on that data set: build/demo, given as its argument, becomes its working directory, where it
# finds Gearlist.dat, the category files, Sets.dat, the pictures and Readme.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
# xdg-utils lets the "Справка" button open Readme.txt in the desktop's text editor.
outfitter_install_missing xdg-utils

# The same tree and flags as the plain build of scripts/test.sh, so the two share it.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOUTFITTER_WERROR=ON
cmake --build build -j "$(nproc)" --target outfitter demo

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display to show the window on; run it from a desktop session." >&2
    exit 1
fi
exec build/bin/outfitter build/demo
