#!/usr/bin/env bash
# Installs Halvenor from this folder for the current user, without root:
#   ~/.vst3/Halvenor.vst3        VST3 plug-in
#   ~/.lv2/Halvenor.lv2          LV2 plug-in
#   ~/.local/bin/halvenor        stand-alone program
#   ~/.local/bin/halvenor-render offline renderer
#   ~/.local/share/...           desktop entry, icons, AppStream entry, manual page
# (~/.local/share is $XDG_DATA_HOME when that is set.)
#
#   ./install.sh               install, or replace an earlier install by this script
#   ./install.sh --uninstall   remove exactly what this script placed
#   --force                    replace or remove files it did not place, without asking
#
# Every file placed is recorded with its checksum, and every folder created,
# in <share>/halvenor/installed-files. A file that is not in that record, or
# that changed since, is someone else's: the script asks before replacing or
# removing it, and with no terminal to ask on it refuses and exits with 1.
set -euo pipefail
umask 022

usage() {
    sed -n '2,16s/^# \{0,1\}//p' "$0"
}

fail() {
    echo "install.sh: $*" >&2
    exit 1
}

mode=install
force=0
for argument in "$@"; do
    case $argument in
        --uninstall) mode=uninstall ;;
        --force) force=1 ;;
        -h | --help)
            usage
            exit 0
            ;;
        *)
            usage >&2
            exit 2
            ;;
    esac
done

case ${HOME:-} in
    /*) ;;
    *) fail "HOME must be an absolute path" ;;
esac
case ${XDG_DATA_HOME:-} in
    /*) data=$XDG_DATA_HOME ;;
    *) data=$HOME/.local/share ;;
esac
for path in "$HOME" "$data"; do
    [[ $path != *$'\n'* ]] || fail "folder names with line breaks are not supported"
done
here=$(cd "$(dirname "$0")" && pwd)
bin_dir=$HOME/.local/bin
record_dir=$data/halvenor
record=$record_dir/installed-files

# Destination of each file of this folder that gets installed.
sources=()
destinations=()
add_tree() {
    local from=$1 to=$2 file
    while IFS= read -r -d '' file; do
        sources+=("$file")
        destinations+=("$to${file#"$from"}")
    done < <(find "$from" -type f -print0 | sort -z)
}
add_tree "$here/lib/vst3/Halvenor.vst3" "$HOME/.vst3/Halvenor.vst3"
add_tree "$here/lib/lv2/Halvenor.lv2" "$HOME/.lv2/Halvenor.lv2"
add_tree "$here/bin" "$bin_dir"
for part in applications icons metainfo man; do
    add_tree "$here/share/$part" "$data/$part"
done
bundles=("$HOME/.vst3/Halvenor.vst3" "$HOME/.lv2/Halvenor.lv2")

# Only these places are ever written or removed, whatever the record says.
is_our_place() {
    case $1 in
        */../* | */./* | */.. | */.) return 1 ;;
        "$HOME/.vst3/Halvenor.vst3/"* | "$HOME/.lv2/Halvenor.lv2/"* | "$bin_dir/halvenor"*) return 0 ;;
        "$data/applications/"* | "$data/icons/hicolor/"* | "$data/metainfo/"* | "$data/man/man1/"*) return 0 ;;
    esac
    return 1
}

# The record: checksums of the files placed, and the folders created.
declare -A recorded_sum=()
recorded_dirs=()
if [ -f "$record" ]; then
    while IFS= read -r line; do
        case $line in
            "file "*)
                entry=${line#file }
                path=${entry#* }
                is_our_place "$path" && recorded_sum[$path]=${entry%% *}
                ;;
            "dir /"*)
                path=${line#dir }
                case $path in
                    */../* | */./* | */.. | */.) ;;
                    "$HOME/"* | "$data/"*) recorded_dirs+=("$path") ;;
                esac
                ;;
        esac
    done < "$record"
fi

checksum() {
    sha256sum < "$1" | cut -d ' ' -f 1
}

# True when the path holds exactly the file this script placed there.
placed_by_us() {
    local path=$1
    [ -f "$path" ] && [ ! -L "$path" ] && [ -n "${recorded_sum[$path]:-}" ] &&
        [ "$(checksum "$path")" = "${recorded_sum[$path]}" ]
}

# Asks whether the listed files of someone else's may be replaced or removed
# (the verb). Without a terminal, or with a "no", nothing changes and the
# script ends.
confirm() {
    local verb=$1
    shift
    echo "These files were not placed by this installer (or changed since):"
    printf '  %s\n' "$@"
    [ "$force" -eq 0 ] || return 0
    if [ -t 0 ]; then
        local answer
        read -r -p "${verb^} them? [y/N] " answer
        case $answer in
            y | Y | yes | Yes) return 0 ;;
        esac
        fail "nothing was changed"
    fi
    fail "refusing to $verb them without asking, and there is no terminal to ask on." \
        "Nothing was changed; run again with --force to $verb them."
}

write_record() {
    local kept_files=("$@") path
    {
        for path in "${recorded_dirs[@]}"; do
            if [ -d "$path" ]; then
                echo "dir $path"
            fi
        done
        for path in "${kept_files[@]}"; do
            echo "file ${recorded_sum[$path]} $path"
        done
    } > "$record"
}

uninstall() {
    if [ ! -f "$record" ]; then
        echo "Nothing to remove: no record of an install by this script ($record)."
        return 0
    fi
    local changed=() path
    for path in "${!recorded_sum[@]}"; do
        if [ -e "$path" ] || [ -L "$path" ]; then
            placed_by_us "$path" || changed+=("$path")
        fi
    done
    if [ ${#changed[@]} -gt 0 ]; then
        confirm remove "${changed[@]}"
    fi
    while IFS= read -r path; do
        if [ -e "$path" ] || [ -L "$path" ]; then
            rm -f "$path"
            echo "Removed $path"
        fi
    done < <(printf '%s\n' "${!recorded_sum[@]}" | sort)
    rm -f "$record"
    # Folders this script created go when empty, deepest first.
    local folders
    folders=$(printf '%s\n' "${recorded_dirs[@]}" | awk '{ print length($0) "\t" $0 }' | sort -rn | cut -f 2-)
    while IFS= read -r path; do
        if [ -n "$path" ]; then
            rmdir "$path" 2> /dev/null || true
        fi
    done <<< "$folders"
}

# Creates a folder and its missing parents, remembering each one created.
make_folder() {
    local path=$1
    [ -d "$path" ] && return 0
    [ ! -e "$path" ] || fail "$path is in the way of a folder"
    make_folder "$(dirname "$path")"
    mkdir "$path"
    recorded_dirs+=("$path")
}

install_files() {
    [ -d "$here/lib/vst3/Halvenor.vst3" ] || fail "run the install.sh of an unpacked Halvenor archive"
    local path file i
    declare -A foreign=()
    for path in "${destinations[@]}"; do
        [ ! -d "$path" ] || [ -L "$path" ] || fail "$path is a folder; move it away first"
        if { [ -e "$path" ] || [ -L "$path" ]; } && ! placed_by_us "$path"; then
            foreign[$path]=1
        fi
    done
    # Anything else in a bundle folder would be loaded with the bundle.
    for path in "${bundles[@]}"; do
        if [ -d "$path" ] && [ ! -L "$path" ]; then
            while IFS= read -r -d '' file; do
                placed_by_us "$file" || foreign[$file]=1
            done < <(find "$path" \( -type f -o -type l \) -print0)
        elif [ -e "$path" ] || [ -L "$path" ]; then
            fail "$path is not a folder; move it away first"
        fi
    done
    if [ ${#foreign[@]} -gt 0 ]; then
        confirm replace "${!foreign[@]}"
    fi

    # An earlier install goes first, so no file of an older version stays.
    for path in "${!recorded_sum[@]}"; do
        placed_by_us "$path" && rm -f "$path"
    done
    for path in "${!foreign[@]}"; do
        rm -f "$path"
    done
    recorded_sum=()

    make_folder "$record_dir"
    write_record
    local exec_line="Exec=halvenor"
    if [[ $bin_dir =~ ^[A-Za-z0-9/._+-]+$ ]]; then
        exec_line="Exec=$bin_dir/halvenor"
    else
        echo "Note: the desktop entry starts 'halvenor' from your PATH ($bin_dir has characters it cannot name)."
    fi
    for i in "${!sources[@]}"; do
        path=${destinations[$i]}
        make_folder "$(dirname "$path")"
        case $path in
            *.desktop) sed "s|^Exec=halvenor\$|$exec_line|" "${sources[$i]}" > "$path" ;;
            *) cp "${sources[$i]}" "$path" ;;
        esac
        if [ "$(dirname "$path")" = "$bin_dir" ]; then
            chmod 755 "$path"
        else
            chmod 644 "$path"
        fi
        recorded_sum[$path]=$(checksum "$path")
        write_record "${!recorded_sum[@]}"
        echo "Installed $path"
    done

    case ":${PATH:-}:" in
        *":$bin_dir:"*) ;;
        *) echo "Note: $bin_dir is not on your PATH; start the program as $bin_dir/halvenor" ;;
    esac
    echo "Rescan plug-ins in your host. To remove Halvenor again: $here/install.sh --uninstall"
}

if [ "$mode" = uninstall ]; then
    uninstall
else
    install_files
fi
