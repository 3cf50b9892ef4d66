#!/bin/sh
# Instructions per stereo frame of processBlock, counted by callgrind over the
# processor benchmark's measured blocks only (set-up, warm-up and bursts are
# left out). Exact and repeatable where wall-clock times on a shared machine
# are not: the measure for comparing a change before and after.
#   bench/callgrind-cases.sh BUILD_DIR [REGEX]
# REGEX picks benchmark cases (default: float, every mode, defaults and every
# stage, noise and silence after a burst, and 16-sample blocks). With
# KEEP=DIR the callgrind files stay in DIR for callgrind_annotate. With
# BRANCHES=1 the simulated branch predictor's misses per frame are shown as
# well (conditional and indirect): instruction counts do not see them, a
# processor pays for each with a pipeline refill.
set -eu
build=${1:?usage: callgrind-cases.sh BUILD_DIR [REGEX]}
regex=${2:-'Processor/float/.*/(default|every_stage)/(noise|noise/block16|silence_after_burst)$'}
bench="$build/bench/halvenor_processor_bench"
out=${KEEP:-$(mktemp -d)}
mkdir -p "$out"
"$bench" --benchmark_list_tests=true | grep -E "$regex" | while read -r name; do
    file="$out/$(echo "$name" | tr '/' '_').cg"
    frames=$(valgrind --tool=callgrind --collect-atstart=no ${BRANCHES:+--branch-sim=yes} --callgrind-out-file="$file" \
        "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=0.02 2>&1 >/dev/null |
        awk '/^measured frames:/ { print $3 }')
    if [ -z "$frames" ]; then
        printf '%-58s did not run\n' "$name"
        continue
    fi
    totals=$(callgrind_annotate "$file" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", ""); print $1, $5 + $9 }')
    ir=${totals% *}
    printf '%-58s %7.1f Ir/frame' "$name" "$(echo "$ir / $frames" | bc -l)"
    if [ -n "${BRANCHES:-}" ]; then
        printf ' %6.2f mispredicts/frame' "$(echo "${totals#* } / $frames" | bc -l)"
    fi
    printf '\n'
done
[ -n "${KEEP:-}" ] || rm -rf "$out"
