#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG source. The PNGs are
# committed beside the SVG, so builds and packages need no SVG renderer; run
# this after changing the drawing and commit the results.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages "${ICON_PACKAGES[@]}"

icons=packaging/icons
for size in 48 128 256; do
    rsvg-convert --width "$size" --height "$size" "$icons/example.trnw.halvenor.svg" \
        --output "$icons/example.trnw.halvenor-$size.png"
    echo "Wrote $icons/example.trnw.halvenor-$size.png"
done
