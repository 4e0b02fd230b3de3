#!/usr/bin/env bash
# Start-up of the editor against the least Qt program showing the same photo, measured in one run
# under a virtual X display with a profile of its own. Prints the ratios of wall time and of peak
# memory (targets: at most 1.2 each). Builds Release into build/bench first.
#   tools/startup-bench.sh [pairs]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/bench"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALEON_BUILD_TESTS=OFF \
    -DKALEON_BUILD_BENCHMARKS=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --target KaleonEditor KaleonStartupBaseline KaleonStartupBench KaleonSamplePhoto

profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
mkdir -p "$profile/config" "$profile/data" "$profile/cache" "$profile/run"
chmod 700 "$profile/run"
"$build/bin/KaleonSamplePhoto" "$profile/sample.png"
HOME="$profile" XDG_CONFIG_HOME="$profile/config" XDG_DATA_HOME="$profile/data" \
XDG_CACHE_HOME="$profile/cache" XDG_RUNTIME_DIR="$profile/run" \
    xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$build/bin/KaleonStartupBench" "$build/bin/KaleonEditor" "$build/bin/KaleonStartupBaseline" \
    "$profile/sample.png" ${1:+"$1"}
