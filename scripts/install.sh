#!/usr/bin/env bash
# Installs what the build needs, builds Halvenor in Release mode and installs
# it for the current user: the VST3 and LV2 plug-ins, the stand-alone
# program and the offline renderer. scripts/uninstall.sh removes them again.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/install-paths.sh

ensure_packages "${BUILD_PACKAGES[@]}"

# shellcheck disable=SC2046
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DHALVENOR_BUILD_TESTS=OFF -DHALVENOR_BUILD_BENCH=OFF $(compiler_launcher_args)
cmake --build build-release --parallel "$(nproc)" --target Halvenor_VST3 Halvenor_LV2 Halvenor_Standalone \
    halvenor-render

artefacts=build-release/source/Halvenor_artefacts/Release

# Bundles are replaced whole, so no file of an older build stays behind.
install_bundle() {
    local source=$1 destination=$2
    mkdir -p "$(dirname "$destination")"
    rm -rf "$destination"
    cp -R "$source" "$destination"
    echo "Installed $destination"
}

install_bundle "$artefacts/VST3/Halvenor.vst3" "$HALVENOR_VST3_PATH"
install_bundle "$artefacts/LV2/Halvenor.lv2" "$HALVENOR_LV2_PATH"
mkdir -p "$(dirname "$HALVENOR_PROGRAM_PATH")"
install -m 755 "$artefacts/Standalone/halvenor" "$HALVENOR_PROGRAM_PATH"
echo "Installed $HALVENOR_PROGRAM_PATH"
install -m 755 build-release/source/render/halvenor-render "$HALVENOR_RENDER_PATH"
echo "Installed $HALVENOR_RENDER_PATH"

case ":$PATH:" in
    *":$(dirname "$HALVENOR_PROGRAM_PATH"):"*) ;;
    *) echo "Note: $(dirname "$HALVENOR_PROGRAM_PATH") is not on your PATH; start the programs as $HALVENOR_PROGRAM_PATH and $HALVENOR_RENDER_PATH" ;;
esac
