#!/usr/bin/env bash
# Installs what the tests need and runs the whole test suite: the Release
# build's tests (unit, integration through the built bundle, editor under
# Xvfb, validators) and the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs="$(nproc)"
export CCACHE_BASEDIR="$PWD"

# shellcheck disable=SC2046
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release $(compiler_launcher_args)
cmake --build build-test --parallel "$jobs"
xvfb-run -a ctest --test-dir build-test --output-on-failure --parallel "$jobs"

# shellcheck disable=SC2046
# Debug configuration (framework assertions and leak detector on), lightly optimised.
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
    -DHALVENOR_SANITIZE=ON -DHALVENOR_PLUGIN_FORMATS=OFF -DHALVENOR_BUILD_BENCH=OFF $(compiler_launcher_args)
cmake --build build-sanitize --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    xvfb-run -a ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"

echo "All tests passed."
