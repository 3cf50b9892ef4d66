#!/usr/bin/env bash
# Checks that the folders under source/ stay layered: every #include "..." of
# one of our own files runs from a folder to one on the same floor or below,
# and no chain of includes between folders runs in a circle. Prints the
# includes between folders it found and exits 1 on the first kind of fault.
#   scripts/check-layers.sh [source folder]   (default: source)
set -euo pipefail
cd "$(dirname "$0")/.."
src="${1:-source}"

# The floors, ground up. A folder not listed here fails the check, so that a
# new one gets a floor on purpose.
floor_of() {
    case "$1" in
        dsp) echo 0 ;;      # framework-free signal code
        state) echo 0 ;;    # parameter ids, the parameter reader, the state text
        platform) echo 0 ;; # desktop hand-over, the plug-in's typefaces and palette
        update) echo 0 ;;   # the update check and its popup
        aux) echo 1 ;;      # the auxiliary processors' shells
        presets) echo 1 ;;  # preset files, folders, factory bank, loading
        plugin) echo 2 ;;   # the processor, its chain, layout, formats
        editor) echo 3 ;;   # every component, the preset browser's UI
        render) echo 4 ;;   # the offline renderer program
        *) echo "" ;;
    esac
}

# One line per include between two different folders: "from to file".
edges="$(mktemp)"
trap 'rm -f "$edges"' EXIT
while IFS= read -r -d '' file; do
    from="$(dirname "${file#"$src"/}")"
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" | while IFS= read -r included; do
        # Only our own files count (not generated ones such as BinaryData.h).
        if [ -f "$src/$included" ]; then
            to="$(dirname "$included")"
            if [ "$to" != "$from" ]; then
                echo "$from $to ${file#"$src"/}"
            fi
        fi
    done
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \) -print0 | sort -z) > "$edges"

status=0
echo "Includes between folders (from -> to: count):"
awk '{ print $1 " -> " $2 }' "$edges" | sort | uniq -c | awk '{ print "  " $2 " " $3 " " $4 ": " $1 }'

# Upward includes: the including folder's floor is below the included one's.
while read -r from to file; do
    from_floor="$(floor_of "${from%%/*}")"
    to_floor="$(floor_of "${to%%/*}")"
    for folder in "$from" "$to"; do
        if [ -z "$(floor_of "${folder%%/*}")" ]; then
            echo "error: $folder/ has no floor in scripts/check-layers.sh ($file)" >&2
            status=1
        fi
    done
    if [ -n "$from_floor" ] && [ -n "$to_floor" ] && [ "$from_floor" -lt "$to_floor" ]; then
        echo "error: upward include: $file (${from}/, floor $from_floor) includes from ${to}/ (floor $to_floor)" >&2
        status=1
    fi
done < "$edges"

# Circles between folders, sub-folders counted as folders of their own.
if ! awk '{ print $1, $2 }' "$edges" | sort -u | tsort > /dev/null 2> "$edges.loop"; then
    echo "error: the includes between these folders run in a circle:" >&2
    grep -v 'input contains a loop' "$edges.loop" | sed 's/^tsort: /  /' >&2
    status=1
fi
rm -f "$edges.loop"

if [ "$status" -eq 0 ]; then
    echo "Layers: no upward include, no circle."
fi
exit "$status"
