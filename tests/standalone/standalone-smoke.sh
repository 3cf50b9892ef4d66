#!/bin/sh
# Starts the stand-alone program on the current display, with throwaway home
# and configuration folders, and checks that its window appears, that the
# program is still running a little later, and that it quits cleanly when
# asked to.
set -eu
program=$1
scratch=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -p "$scratch/home" "$scratch/config"

fail() {
    echo "FAILED: $1"
    cat "$scratch/log"
    exit 1
}

# The update check stays off: tests reach no address beyond this machine.
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" HALVENOR_UPDATE_FEED=off "$program" >"$scratch/log" 2>&1 &
pid=$!

# The window's title is the product name. Allow a slow machine 20 s.
tries=0
until xwininfo -root -tree | grep -q '"Halvenor"'; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended before opening its window"
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || fail "no window named Halvenor appeared"
    sleep 0.2
done
echo "window: $(xwininfo -root -tree | grep '"Halvenor"' | head -n 1 | sed 's/^ *//')"

sleep 2
kill -0 "$pid" 2>/dev/null || fail "the program ended after opening its window"
echo "still running after 2 s"

# Asked to quit the way a terminal's Ctrl+C asks (SIGINT, which the framework
# turns into its normal quit), it shuts down with status 0 within 10 s.
has_ended() {
    [ ! -e "/proc/$pid" ] || [ "$(sed 's/^.*) //' "/proc/$pid/stat" | cut -c 1)" = Z ]
}
kill -INT "$pid"
tries=0
until has_ended; do
    tries=$((tries + 1))
    [ "$tries" -lt 50 ] || fail "the program was still running 10 s after SIGINT"
    sleep 0.2
done
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status after SIGINT"
echo "quit with status 0"
