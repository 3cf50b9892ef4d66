#!/usr/bin/env bash
# Installs what the tests need and runs the whole test suite: the layering
# of the source folders (scripts/check-layers.sh) and the colours all from
# the palette (scripts/check-colours.sh); the Release
# build's tests (unit, integration through the built bundle, editor under
# Xvfb, validators, soak, concurrency, fuzz replays); the Debian package and
# the archive made from that build and checked as installed; the same tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer, whose tree also
# builds the fuzzers and runs each for a bounded time; and the concurrency
# tests under ThreadSanitizer.
#   HALVENOR_FUZZ_SECONDS   time the fuzz targets run side by side (default 45; 0 skips fuzzing)
#   HALVENOR_SOAK_SECONDS   audio length of the soak test (default: a short run)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
# The folders under source/ stay layered (a second's work, so it goes first).
bash scripts/check-layers.sh
bash scripts/check-colours.sh
jobs="$(nproc)"
export CCACHE_BASEDIR="$PWD"

# Prints how long each stage took, wall clock and CPU, so the CI time stays in view.
stage() {
    local name="$1"
    shift
    local start=$SECONDS
    local before
    before="$(awk '{print $14 + $15 + $16 + $17}' /proc/$$/stat)"
    "$@"
    local after
    after="$(awk '{print $14 + $15 + $16 + $17}' /proc/$$/stat)"
    echo "== stage '$name': $((SECONDS - start)) s wall, $(((after - before) / $(getconf CLK_TCK))) s CPU"
}

# shellcheck disable=SC2046
stage "release configure" cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release $(compiler_launcher_args)
stage "release build" cmake --build build-test --parallel "$jobs"
stage "release tests" xvfb-run -a ctest --test-dir build-test --output-on-failure --parallel "$jobs"
stage "package checks" bash scripts/check-packages.sh build-test

# Debug configuration (framework assertions and leak detector on), lightly
# optimised, with the fuzzers' coverage instrumentation.
# shellcheck disable=SC2046
stage "sanitizer configure" env CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
    -DHALVENOR_SANITIZE=ON -DHALVENOR_FUZZ=ON -DHALVENOR_PLUGIN_FORMATS=OFF -DHALVENOR_BUILD_BENCH=OFF \
    $(compiler_launcher_args)
stage "sanitizer build" cmake --build build-sanitize --parallel "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
stage "sanitizer tests" xvfb-run -a ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"
export HALVENOR_FUZZ_SECONDS="${HALVENOR_FUZZ_SECONDS:-45}"
if [ "$HALVENOR_FUZZ_SECONDS" != "0" ]; then
    stage "fuzzing" bash tests/fuzz/run-fuzzers.sh build-sanitize
fi
unset ASAN_OPTIONS UBSAN_OPTIONS

# ThreadSanitizer: the framework and the concurrency tests, nothing else.
# shellcheck disable=SC2046
stage "thread sanitizer configure" env CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
    -DHALVENOR_TSAN=ON -DHALVENOR_PLUGIN_FORMATS=OFF -DHALVENOR_BUILD_BENCH=OFF $(compiler_launcher_args)
stage "thread sanitizer build" cmake --build build-tsan --parallel "$jobs" --target halvenor_concurrency_tests
stage "thread sanitizer tests" env TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:history_size=4 \
    ctest --test-dir build-tsan --output-on-failure

echo "All tests passed."
