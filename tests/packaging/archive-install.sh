#!/usr/bin/env bash
# Unpacks the portable archive and runs its install.sh the way a user would,
# in scratch home folders and without a terminal: what it places works (the
# desktop entry validates and starts the installed program, lv2ls finds the
# LV2), installing again replaces its own files, files it did not place are
# neither replaced nor removed without --force, and --uninstall leaves the
# home folder exactly as it was.
#
#   tests/packaging/archive-install.sh Halvenor-<version>-Linux-x86_64.tar.gz
set -euo pipefail
archive=$(realpath "$1")
app_id=example.trnw.halvenor
lv2_uri=https://trnw.example/plugins/halvenor

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

tar -xzf "$archive" -C "$scratch"
top=$scratch/$(basename "$archive" .tar.gz)
[ -x "$top/install.sh" ] || fail "no install.sh at the top of the archive"
for path in lib/vst3/Halvenor.vst3/Contents/x86_64-linux/Halvenor.so lib/lv2/Halvenor.lv2/manifest.ttl \
    bin/halvenor share/applications/$app_id.desktop share/icons/hicolor/scalable/apps/$app_id.svg \
    share/icons/hicolor/48x48/apps/$app_id.png share/doc/halvenor/copyright; do
    [ -f "$top/$path" ] || fail "the archive has no $path"
done

# The home folder of a round and its XDG_DATA_HOME (empty: unset).
home=
data=

# Every path under the home and data folders with its type, mode and content.
snapshot() {
    local folder
    for folder in "$home" ${data:+"$data"}; do
        echo "$folder"
        (cd "$folder" && find . -printf '%p %y %m\n' | sort && find . -type f -exec sha256sum {} + | sort -k 2)
    done
}

# Runs install.sh with a clean environment and no terminal.
installer() {
    env -i HOME="$home" ${data:+XDG_DATA_HOME="$data"} PATH=/usr/bin:/bin bash "$top/install.sh" "$@" < /dev/null
}

expect_refusal() {
    local before
    before=$(snapshot)
    if installer "$@" > "$scratch/refusal.log" 2>&1; then
        cat "$scratch/refusal.log"
        fail "install.sh $* went ahead over files it did not place"
    fi
    grep -q "no terminal to ask on" "$scratch/refusal.log" || {
        cat "$scratch/refusal.log"
        fail "install.sh $* failed without saying why"
    }
    [ "$(snapshot)" = "$before" ] || fail "a refused install.sh $* changed something"
}

# A full round in one home folder.
round() {
    home=$1
    data=$2
    local share bin before
    share=${data:-$home/.local/share}
    bin=$home/.local/bin
    mkdir -p "$bin" "$home/.config"
    echo "someone else's program" > "$bin/other-program"
    [ -z "$data" ] || mkdir -p "$data"
    before=$(snapshot)

    installer
    cmp "$top/lib/vst3/Halvenor.vst3/Contents/x86_64-linux/Halvenor.so" \
        "$home/.vst3/Halvenor.vst3/Contents/x86_64-linux/Halvenor.so"
    cmp "$top/bin/halvenor" "$bin/halvenor"
    [ -x "$bin/halvenor" ] || fail "the program is not executable"
    LV2_PATH="$home/.lv2" lv2ls | grep -qxF "$lv2_uri" || fail "lv2ls does not find the installed LV2"
    for size in 48x48 128x128 256x256; do
        [ -f "$share/icons/hicolor/$size/apps/$app_id.png" ] || fail "no $size icon"
    done
    [ -f "$share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no scalable icon"
    [ -f "$share/metainfo/$app_id.metainfo.xml" ] || fail "no AppStream entry"
    local desktop=$share/applications/$app_id.desktop
    desktop-file-validate "$desktop"
    case $home in
        *" "*) grep -qx "Exec=halvenor" "$desktop" || fail "Exec names a path with a space" ;;
        *) grep -qx "Exec=$bin/halvenor" "$desktop" || fail "Exec does not name the installed program" ;;
    esac

    # Again over its own files, and back out: nothing left, nothing else touched.
    installer > /dev/null
    installer --uninstall
    [ "$(snapshot)" = "$before" ] || fail "install and uninstall left the home folder changed"
    installer --uninstall | grep -q "Nothing to remove" || fail "a second uninstall"

    # A file it placed and someone changed since is no longer its own.
    installer > /dev/null
    echo "changed" >> "$bin/halvenor"
    expect_refusal
    expect_refusal --uninstall
    installer --uninstall --force > /dev/null
    [ "$(snapshot)" = "$before" ] || fail "a forced uninstall left the home folder changed"

    # A bundle from elsewhere (a build from source, say) in the way.
    local foreign=$home/.vst3/Halvenor.vst3/Contents/x86_64-linux
    mkdir -p "$foreign"
    before=$(snapshot)
    echo "another build" > "$foreign/Halvenor.so"
    echo "a leftover" > "$foreign/Other.so"
    expect_refusal
    installer --force > /dev/null
    [ ! -e "$foreign/Other.so" ] || fail "a forced install kept a stray file in the bundle"
    cmp "$top/lib/vst3/Halvenor.vst3/Contents/x86_64-linux/Halvenor.so" "$foreign/Halvenor.so"
    installer --uninstall > /dev/null
    [ "$(snapshot)" = "$before" ] || fail "uninstall after a forced install left the home folder changed"
}

round "$scratch/home" ""
echo "round 1 (default folders) passed"
round "$scratch/second home" "$scratch/data home"
echo "round 2 (a space in HOME, XDG_DATA_HOME set) passed"
