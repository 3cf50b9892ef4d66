#!/bin/sh
# Starts the stand-alone program on the current display, with throwaway home
# and configuration folders, and checks that its window appears and that the
# program is still running a little later. Then closes it.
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
