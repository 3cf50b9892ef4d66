#!/usr/bin/env bash
# Runs the fuzz targets side by side for a bounded time, each starting from
# its committed seed corpus (which stays untouched: new inputs go to a
# scratch folder in the build tree).
#   tests/fuzz/run-fuzzers.sh BUILD_DIR [TARGET...]
# HALVENOR_FUZZ_SECONDS sets the time per target (default 60). A finding
# leaves its input in BUILD_DIR/fuzz-findings, is printed in base64 and
# fails the run; once the fault is fixed, commit the input to
# tests/fuzz/regressions/TARGET, where the replay tests run it in every build.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(state preset aux feed xml presetfile)
seconds="${HALVENOR_FUZZ_SECONDS:-60}"
findings="$build/fuzz-findings"
logs="$build/fuzz-logs"
mkdir -p "$findings" "$logs"

# Session and preset texts are a few kilobytes; room to grow beyond that.
max_len=16384

# One target: the full libFuzzer output goes to its log. Leaks are left to
# the replay tests (the processor a run keeps between inputs would read as
# growing memory), and the framework's assertion messages to the closed stderr.
fuzz() {
    local target="$1"
    local scratch="$build/fuzz-corpus/$target"
    mkdir -p "$scratch"
    # A target's own tokens when it has them (feed.dict), else the XML ones.
    local dict="$here/$target.dict"
    [ -f "$dict" ] || dict="$here/xml.dict"
    TIMEFORMAT="== $target: %0R s wall, %0U s user, %0S s system"
    {
        time "$build/tests/fuzz/halvenor_fuzz_$target" -max_total_time="$seconds" -timeout=20 \
            -rss_limit_mb=3072 -max_len="$max_len" -dict="$dict" -close_fd_mask=2 \
            -print_final_stats=1 -detect_leaks=0 -artifact_prefix="$findings/$target-" \
            "$scratch" "$here/corpus/$target" > "$logs/$target.log" 2>&1
    } 2> "$logs/$target.time"
}

echo "== fuzzing ${targets[*]} side by side, ${seconds} s each (logs in $logs)"
pids=()
for target in "${targets[@]}"; do
    fuzz "$target" &
    pids+=("$!")
done

status=0
for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    if wait "${pids[$i]}"; then
        grep -E "^(Done|stat::(number_of_executed_units|new_units_added|peak_rss_mb))" "$logs/$target.log" || true
        cat "$logs/$target.time"
    else
        status=1
        tail -n 60 "$logs/$target.log"
        cat "$logs/$target.time" 2> /dev/null || true
        echo "== $target: FINDING, inputs in $findings:"
        for input in "$findings/$target"-*; do
            [ -e "$input" ] || continue
            echo "-- $input ($(stat -c %s "$input") bytes, base64):"
            head -c 4096 "$input" | base64
        done
    fi
done
exit "$status"
