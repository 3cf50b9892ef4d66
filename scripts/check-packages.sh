#!/usr/bin/env bash
# Makes the Debian package and the archive from a built tree (by default the
# test tree, after its tests) and checks them as a user gets them, not the
# build tree: the package's fields and files, lintian, the desktop entry and
# AppStream validators, and, from the package unpacked into a scratch root,
# the VST3 loaded and rendered by the integration host (bit for bit like the
# built bundle, and the LV2 too), the LV2 listed by lv2ls, the program started
# and quit under Xvfb; then the archive's install.sh into a scratch home and
# back out (tests/packaging/archive-install.sh).
#
#   scripts/check-packages.sh [build-tree]
#
# The tree must be a Release tree with the tests built (scripts/test.sh's).
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD
build=$(cd "${1:-build-test}" && pwd)
version=$(tr -d '[:space:]' < VERSION)
deb=$build/halvenor_${version}_amd64.deb
archive=$build/Halvenor-${version}-Linux-x86_64.tar.gz
app_id=example.trnw.halvenor
lv2_uri=https://trnw.example/plugins/halvenor

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

check() {
    local name=$1 start=$SECONDS
    shift
    echo "-- $name"
    "$@"
    echo "-- $name: passed in $((SECONDS - start)) s"
}

make_packages() {
    rm -f "$deb" "$archive"
    cmake --build "$build" --target package > "$scratch/package.log" 2>&1 || {
        cat "$scratch/package.log"
        fail "the package target failed"
    }
    [ -f "$deb" ] || fail "no $deb"
    [ -f "$archive" ] || fail "no $archive"
    ls -l "$deb" "$archive"
}

control_fields_and_files() {
    local field
    for field in Package Version Architecture Section Maintainer Depends Description; do
        echo "$field: $(dpkg-deb --field "$deb" "$field" | head -n 1)"
    done
    [ "$(dpkg-deb --field "$deb" Package)" = halvenor ] || fail "package name"
    [ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "the version is not VERSION's $version"
    [ "$(dpkg-deb --field "$deb" Section)" = sound ] || fail "section"
    dpkg-deb --field "$deb" Depends | grep -q 'libc6 (>=' || fail "Depends was not computed from the libraries"

    dpkg-deb --contents "$deb" > "$scratch/contents"
    if awk '$2 != "root/root"' "$scratch/contents" | grep .; then
        fail "files not owned by root"
    fi
    if grep -E '\./usr/local|\./(home|root|tmp|work)/' "$scratch/contents"; then
        fail "files outside /usr"
    fi
    local expected=(
        ./usr/lib/vst3/Halvenor.vst3/Contents/x86_64-linux/Halvenor.so
        ./usr/lib/lv2/Halvenor.lv2/manifest.ttl
        ./usr/bin/halvenor
        ./usr/bin/halvenor-render
        "./usr/share/applications/$app_id.desktop"
        "./usr/share/metainfo/$app_id.metainfo.xml"
        "./usr/share/icons/hicolor/48x48/apps/$app_id.png"
        "./usr/share/icons/hicolor/128x128/apps/$app_id.png"
        "./usr/share/icons/hicolor/256x256/apps/$app_id.png"
        "./usr/share/icons/hicolor/scalable/apps/$app_id.svg"
        ./usr/share/doc/halvenor/copyright
        ./usr/share/doc/halvenor/changelog.gz
        ./usr/share/man/man1/halvenor.1.gz
        ./usr/share/man/man1/halvenor-render.1.gz
    )
    local path
    for path in "${expected[@]}"; do
        awk '{ print $6 }' "$scratch/contents" | grep -qxF "$path" || fail "missing $path"
    done
}

run_lintian() {
    # Errors and warnings fail; notes are printed for the record.
    lintian --fail-on error,warning --display-info "$deb"
}

unpack_and_inspect() {
    dpkg-deb --extract "$deb" "$root"
    local binary elves=0
    while IFS= read -r -d '' binary; do
        if file "$binary" | grep -q ' ELF '; then
            elves=$((elves + 1))
            file "$binary" | grep -q ', stripped' || fail "$binary is not stripped"
        fi
    done < <(find "$root" -type f -print0)
    [ "$elves" -ge 3 ] || fail "only $elves binaries in the package"
    # No trace of the machine that built it.
    if grep -rlF -e "$project" -e "$build" "$root"; then
        fail "build paths inside the package"
    fi
    desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
    appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"
}

packaged_plugins_load_and_render() {
    env HALVENOR_VST3_BUNDLE="$root/usr/lib/vst3/Halvenor.vst3" \
        HALVENOR_LV2_BUNDLE="$root/usr/lib/lv2/Halvenor.lv2" \
        xvfb-run -a "$build/tests/halvenor_hosting_tests" \
        --gtest_filter='Hosting.*:Vst3Factory.*:Lv2Hosting.*:PackagedBundles.*' --gtest_brief=1 \
        > "$scratch/hosting.log" 2>&1 || {
        cat "$scratch/hosting.log"
        fail "the packaged bundles failed the hosting tests"
    }
    grep -E '^\[ *(PASSED|SKIPPED|FAILED) *\]' "$scratch/hosting.log"
    if grep -q 'SKIPPED' "$scratch/hosting.log"; then
        fail "a test of the packaged bundles was skipped"
    fi
}

packaged_lv2_is_listed() {
    LV2_PATH="$root/usr/lib/lv2" lv2ls | tee "$scratch/lv2ls"
    grep -qxF "$lv2_uri" "$scratch/lv2ls" || fail "lv2ls does not list $lv2_uri"
}

packaged_program_starts_and_quits() {
    xvfb-run -a -s "-screen 0 1280x1024x24" tests/standalone/standalone-smoke.sh "$root/usr/bin/halvenor"
}

total=$SECONDS
check "package target" make_packages
check "control fields and files" control_fields_and_files
check "lintian" run_lintian
check "unpacked package: stripped, no build paths, desktop entry and AppStream valid" unpack_and_inspect
check "packaged VST3 and LV2 in the integration host" packaged_plugins_load_and_render
check "packaged LV2 listed by lv2ls" packaged_lv2_is_listed
check "packaged program starts and quits" packaged_program_starts_and_quits
check "archive install.sh into a scratch home and back out" bash tests/packaging/archive-install.sh "$archive"
echo "All package checks passed in $((SECONDS - total)) s."
