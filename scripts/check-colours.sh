#!/usr/bin/env bash
# Checks that every colour the plug-in paints comes from its palette
# (platform/Palette.h and platform/Palette.cpp): no colour literal stands
# anywhere else under source/. Prints each offending line and exits 1 when
# it finds one.
#   scripts/check-colours.sh [source folder]   (default: source)
#
# A colour literal is any of:
#   Colours::white                    a named colour of the framework
#   Colour::fromRGB (...), fromFloatRGBA, fromHSV, fromString ...
#   Colour (0xff3a3b40), Colour{...}, Colour edge (0x30000000), Colour (255, 0, 0)
#   0xffe8d9b8                        an ARGB value held as a plain integer (any
#                                     8-digit hexadecimal number)
# An 8-digit number that is no colour names itself on its line as a seed,
# a random generator's start or a magic number, and is let through. The
# signal code (dsp/) cannot paint at all (it has no framework to paint
# with), so its bit patterns of floats are not read as colours.
set -euo pipefail
cd "$(dirname "$0")/.."
src="${1:-source}"

named='(^|[^A-Za-z0-9_])Colours::[A-Za-z]'
made='Colour::from[A-Z][A-Za-z]*'
numbers='Colour([[:space:]]+[A-Za-z_][A-Za-z0-9_]*)?[[:space:]]*[({][[:space:]]*[0-9.]'
argb='0[xX][0-9a-fA-F]{8}([^0-9a-fA-F]|$)'
not_colour='[Ss]eed|Random|[Mm]agic'

# Every source file but the palette's own two (and, with a second argument,
# but those below that folder), as "file:line:text" lines.
search() {
    find "$src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \) \
        ! -path "$src/platform/Palette.h" ! -path "$src/platform/Palette.cpp" \
        ! -path "${2:-/none}/*" -print0 |
        sort -z | xargs -0 grep -nHE "$1" || true
}

found="$( (
    search "$named|$made|$numbers"
    search "$argb" "$src/dsp" | grep -vE "$not_colour" || true
) | sort -u)"

if [ -n "$found" ]; then
    echo "error: colour literals outside the palette (platform/Palette.h and .cpp);" >&2
    echo "name a palette entry instead:" >&2
    printf '%s\n' "$found" | sed 's/^/  /' >&2
    exit 1
fi
echo "Colours: every one from the palette."
