#!/usr/bin/env bash
# Start-up of the editor against the least Qt program showing the same photo, measured in one run
# under a virtual X display, each start in a fresh profile, until the photo is shown and the window
# answers. Prints the ratios of wall time, processor time and peak memory (targets: at most 1.2 for
# time and memory). Builds Release into build/bench first.
#   tools/startup-bench.sh [pairs]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/bench"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALEON_BUILD_TESTS=OFF \
    -DKALEON_BUILD_BENCHMARKS=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --target KaleonEditor KaleonStartupBaseline KaleonStartupBench KaleonSamplePhoto

# Each start gets a fresh profile of its own from the benchmark; this folder holds the photo.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bin/KaleonSamplePhoto" "$work/sample.png"
xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$build/bin/KaleonStartupBench" "$build/bin/KaleonEditor" "$build/bin/KaleonStartupBaseline" \
    "$work/sample.png" ${1:+"$1"}
