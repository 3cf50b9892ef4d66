#!/usr/bin/env bash
# Measures Halvenor side by side with the long-hall peer reverb (Debian
# package dragonfly-reverb-lv2) in one process and prints a table: ns per
# stereo frame per reverb mode and workload (best of the rounds), the ratio to
# the peer, the cost of silence after a burst relative to active input, and
# the processor's own cost at 16-frame blocks against 512 (a pass-through
# plug-in's cost through the same host taken off).
#
#   scripts/compare-peer.sh [--seconds S] [--rounds R] [--write-results]
#
# --write-results replaces bench/RESULTS.md with this run's figures.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

write_results=0
args=()
for arg in "$@"; do
    if [ "$arg" = "--write-results" ]; then
        write_results=1
    else
        args+=("$arg")
    fi
done

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" dragonfly-reverb-lv2
export CCACHE_BASEDIR="$PWD"

# shellcheck disable=SC2046
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHALVENOR_BUILD_PEER_COMPARISON=ON \
    $(compiler_launcher_args) >/dev/null
cmake --build build-bench --target halvenor_peer_compare --parallel "$(nproc)"

if [ "$write_results" -eq 0 ]; then
    build-bench/bench/halvenor_peer_compare "${args[@]}"
    exit 0
fi

table="$(build-bench/bench/halvenor_peer_compare --markdown "${args[@]}")"
echo "$table"
cpu="$(sed -n 's/^model name[[:space:]]*: *//p' /proc/cpuinfo | head -n 1)"
{
    echo "# Benchmark results"
    echo
    echo "Replaced on each measurement by \`scripts/compare-peer.sh --write-results\`."
    echo
    echo "- Date: $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "- Machine: ${cpu:-unknown CPU}, $(nproc) cores, $(uname -sr)"
    echo "- Load average at the start: $(cut -d ' ' -f 1-3 /proc/loadavg)"
    echo "- Build: Release (-O3), GCC $(gcc -dumpversion), commit $(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
    echo "- Both plug-ins hosted in one process through the framework's hosting (Halvenor's VST3 bundle, the peer's LV2), 32-bit float"
    echo
    echo "$table"
} > bench/RESULTS.md
echo "Wrote bench/RESULTS.md"
