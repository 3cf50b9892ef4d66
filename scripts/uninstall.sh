#!/usr/bin/env bash
# Removes what scripts/install.sh installed for the current user. Presets are
# your own data and stay where they are (see the README).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/install-paths.sh

for path in "$HALVENOR_VST3_PATH" "$HALVENOR_LV2_PATH" "$HALVENOR_PROGRAM_PATH" "$HALVENOR_RENDER_PATH" \
    "$HALVENOR_PROGRAM_SETTINGS"; do
    if [ -e "$path" ]; then
        rm -rf "$path"
        echo "Removed $path"
    fi
done
