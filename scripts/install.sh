#!/usr/bin/env bash
# Installs what the build needs, builds Halvenor in Release mode and installs
# the plug-in for the current user.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}"

# shellcheck disable=SC2046
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DHALVENOR_BUILD_TESTS=OFF -DHALVENOR_BUILD_BENCH=OFF $(compiler_launcher_args)
cmake --build build-release --parallel "$(nproc)"

artefacts=build-release/source/Halvenor_artefacts/Release
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Halvenor.vst3"
cp -R "$artefacts/VST3/Halvenor.vst3" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Halvenor.vst3"
