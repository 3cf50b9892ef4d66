#!/usr/bin/env bash
# Runs each fuzz target for a bounded time, starting from the committed seed
# corpus (which stays untouched: new inputs go to a scratch folder).
#   tests/fuzz/run-fuzzers.sh BUILD_DIR [TARGET...]
# HALVENOR_FUZZ_SECONDS sets the time per target (default 60). A finding
# leaves its input in BUILD_DIR/fuzz-findings and fails the run; commit such
# an input to tests/fuzz/regressions/TARGET once the fault is fixed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(state preset aux)
seconds="${HALVENOR_FUZZ_SECONDS:-60}"
findings="$build/fuzz-findings"
mkdir -p "$findings"

# Session and preset texts are a few kilobytes; room to grow beyond that.
max_len=16384
status=0
for target in "${targets[@]}"; do
    binary="$build/tests/fuzz/halvenor_fuzz_$target"
    scratch="$build/fuzz-corpus/$target"
    mkdir -p "$scratch"
    echo "== fuzzing $target for ${seconds} s"
    # Leaks are left to the replay tests: the processor a run keeps alive
    # between inputs would read as growing memory otherwise.
    if ! /usr/bin/time -f "== $target: %e s wall, %U s user, %S s system" \
        "$binary" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len="$max_len" \
        -dict="$here/xml.dict" -close_fd_mask=2 -print_final_stats=1 -detect_leaks=0 \
        -artifact_prefix="$findings/$target-" "$scratch" "$here/corpus/$target"; then
        status=1
        echo "== $target: FINDING, inputs in $findings:"
        for input in "$findings/$target"-*; do
            [ -e "$input" ] || continue
            echo "-- $input ($(stat -c %s "$input") bytes, base64):"
            head -c 4096 "$input" | base64
        done
    fi
done
exit "$status"
