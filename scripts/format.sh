#!/usr/bin/env bash
# Formats every C++ source of the project with the committed .clang-format:
#   scripts/format.sh          rewrites the files in place
#   scripts/format.sh --check  changes nothing, names each file that differs, fails if any does
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
outfitter_install_missing clang-format

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
    differ=()
    for f in "${files[@]}"; do
        clang-format --style=file "$f" | cmp -s - "$f" || differ+=("$f")
    done
    if [ ${#differ[@]} -ne 0 ]; then
        printf 'not formatted: %s\n' "${differ[@]}" >&2
        echo "format.sh: ${#differ[@]} of ${#files[@]} files differ from .clang-format; run scripts/format.sh" >&2
        exit 1
    fi
    echo "format.sh: all ${#files[@]} files formatted"
else
    clang-format --style=file -i "${files[@]}"
fi
