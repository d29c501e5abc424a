#!/usr/bin/env bash
# Installs what is missing, builds the program and the demo data set, and starts the program
# on that data set: build/demo, given as its argument, becomes its working directory, where it
# finds Gearlist.dat, the category files, Sets.dat, the pictures and Readme.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
# xdg-utils lets the "Справка" button open Readme.txt in the desktop's text editor.
outfitter_install_missing xdg-utils

# The plain tree of scripts/test.sh (the dev preset), so the two share it.
cmake --preset dev
cmake --build --preset dev -j "$(nproc)" --target outfitter demo

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display to show the window on; run it from a desktop session." >&2
    exit 1
fi
exec build/bin/outfitter build/demo
