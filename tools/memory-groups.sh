#!/usr/bin/env bash
# For each route of the picture window (open, Save As PNG, print to an A4 PDF), the smallest memory
# cgroup limit in MiB in which it succeeds, the peak the group reached there
# (memory.max_usage_in_bytes, or memory.peak on cgroup v2, which count the written file's pages
# while they are cached) and the process's own resident peak. Run by hand, as root, on a machine with
# a memory cgroup controller; not part of CI. Each try runs the route in a child process in a
# group of its own (KaleonWorkspaceMemoryGroupTests --probe); a try the kernel ended is named: with
# the memory budget in place that is a fault.
#
#   tools/memory-groups.sh <KaleonWorkspaceMemoryGroupTests> [photo side in pixels, default 4000] [photo | camera]
#
# photo: a JPEG of that side of one's own (a camera's, say), or "camera" for the camera-like one the
# program writes (--write-camera-photo); else the smooth one it writes (--write-photo).
#
# The figures worth quoting come from a Release build:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build/release -j 4 --target KaleonWorkspaceMemoryGroupTests
#   sudo tools/memory-groups.sh build/release/bin/KaleonWorkspaceMemoryGroupTests 15000
#   sudo tools/memory-groups.sh build/release/bin/KaleonWorkspaceMemoryGroupTests 15000 camera
# A sanitised build's figures include AddressSanitizer's shadow memory (an eighth more).
# The photo and the files written go to a folder under the current one (MEMORY_GROUPS_DIR to
# choose another), which must not be tmpfs: its pages would count as the group's.
set -euo pipefail

if [[ $# -lt 1 || ! -x $1 ]]; then
    echo "usage: $0 <KaleonWorkspaceMemoryGroupTests> [photo side] [photo | camera]" >&2
    exit 2
fi
program=$(realpath "$1")
side=${2:-4000}
export KALEON_MEMORY_GROUP_PHOTO=$side

work=$(mktemp -d "${MEMORY_GROUPS_DIR:-$PWD}/memory-groups-XXXXXX")
trap 'rm -rf "$work"' EXIT
if [[ $(stat -f -c %T "$work") == tmpfs ]]; then
    echo "$work is on tmpfs: choose another folder with MEMORY_GROUPS_DIR" >&2
    exit 2
fi
if [[ ${3:-} == camera ]]; then
    photo=$work/camera.jpg
    "$program" --write-camera-photo "$photo"
elif [[ -n ${3:-} ]]; then
    photo=$(realpath "$3")
else
    photo=$work/photo.jpg
    "$program" --write-photo "$photo"
fi
decoded_mib=$(( side * side * 4 / 1048576 ))
echo "photo: ${side} x ${side}, $(( $(stat -c %s "$photo") / 1024 )) KiB, ${decoded_mib} MiB decoded"

kills=()
last=""
# Runs route in a group of limit MiB; true when it succeeded. Its line is kept in $last.
probe() {
    local route=$1 limit=$2 status
    last=$(cd "$work" && "$program" --probe "$route" "$limit" "$photo") || status=$?
    if [[ ${status:-0} -eq 77 ]]; then
        echo "no memory group can be made here: ${last}" >&2
        exit 77
    fi
    if [[ $last != *" oom_kill=0 "* ]]; then
        kills+=("$last")
    fi
    [[ $last == *" ok=1 "* ]]
}

field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$2"; }

memory_mib=$(( $(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo) / 1024 ))
for route in open save print; do
    # A limit that succeeds, doubling from the decode; then halves down to a MiB.
    high=$(( decoded_mib * 2 + 128 ))
    until probe "$route" "$high"; do
        high=$(( high * 2 ))
        if (( high > memory_mib )); then
            echo "$route: fails even at ${memory_mib} MiB: ${last}" >&2
            continue 2
        fi
    done
    best=$last
    low=0
    while (( high - low > 1 )); do
        middle=$(( (low + high) / 2 ))
        if probe "$route" "$middle"; then
            high=$middle
            best=$last
        else
            low=$middle
        fi
    done
    peak=$(field peak_mib "$best")
    resident=$(field resident_peak_mib "$best")
    echo "$route: succeeds from ${high} MiB, peak there ${peak} MiB, the process's own ${resident} MiB" \
        "($(( high - resident )) MiB beyond it), output $(field output_mib "$best") MiB"
done

if (( ${#kills[@]} > 0 )); then
    echo "the kernel ended the window in ${#kills[@]} tries:"
    printf '  %s\n' "${kills[@]}"
    exit 1
fi
