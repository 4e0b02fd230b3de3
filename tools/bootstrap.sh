#!/usr/bin/env bash
# Sets up a Debian 12 machine for the project and builds it.
#   tools/bootstrap.sh run    install what is missing, build, start the editor on a sample photo
#   tools/bootstrap.sh test   install what is missing, build with sanitizers, run every test
set -euo pipefail

mode="${1:-}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
# A compiler cache, where one is installed, makes repeated builds cheap; nothing needs it.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# fonts-dejavu-core: DejaVu Sans, the font the themes name; fontconfig's own dependency takes it
# only where no other font of its list is installed already.
packages=(
    cmake ninja-build g++ pkg-config
    libboost-dev libboost-program-options-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    qtbase5-dev qttools5-dev qttranslations5-l10n libgoogle-glog-dev libqt5svg5
    libxcb1-dev libxcb-xtest0-dev libx11-dev libx11-xcb-dev libglx-dev xvfb xauth openbox
    libquazip1-qt5-dev libisal-dev zlib1g-dev libjpeg62-turbo-dev libpng-dev openssl unzip
    fonts-dejavu-core
)

install_missing() {
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ "${#missing[@]}" -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

case "$mode" in
run)
    install_missing
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DKALEON_BUILD_TESTS=OFF -DKALEON_BUILD_BENCHMARKS=ON "${launcher[@]}"
    cmake --build "$root/build/release" -j "$jobs"
    bin="$root/build/release/bin"
    "$bin/KaleonSamplePhoto" "$root/build/release/sample.png"
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        "$bin/KaleonEditor" "$root/build/release/sample.png"
    else
        # No display: the editor runs on a virtual one; its window is saved, then closed.
        xvfb-run -a -s "-screen 0 1600x1000x24" \
            "$bin/KaleonRunAndShoot" "$root/build/release/editor-window.png" "$bin/KaleonEditor" \
            "$root/build/release/sample.png"
    fi
    ;;
test)
    install_missing
    # Line tables only (-g1): the sanitizers' reports keep files and lines, and the compile
    # spends about a fifth less than with full debug information. Unity builds compile the
    # headers that the sources of a target share once per eight sources instead of once each.
    cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
        -DCMAKE_UNITY_BUILD=ON -DKALEON_WERROR=ON -DKALEON_SANITIZE=ON -DKALEON_BUILD_BENCHMARKS=ON \
        "${launcher[@]}"
    cmake --build "$root/build/test" -j "$jobs"
    # Exit codes of their own: status 1 means only that a test failed, and a report of a
    # sanitizer (LeakSanitizer's runs under AddressSanitizer's options) reads as its own.
    export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:exitcode=66"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=67"
    # Without a session bus, Qt's accessibility bridge on X has libdbus fork a launcher for one,
    # and a sanitised process can hang in that fork for good: an address that fails at once.
    export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/session-bus}"
    # Built, not run: the optimiser's own warnings (-O3) show only in a Release build. It builds
    # beside the tests at the lowest priority, on the processors they leave idle (those on a
    # virtual X server run one at a time), and goes on at normal priority once they have ended:
    # ninja, stopped, takes up where it left off. Its output comes before the verdict.
    cmake -S "$root" -B "$root/build/release-tests" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
        -DKALEON_WERROR=ON -DKALEON_BUILD_TESTS=ON -DKALEON_BUILD_BENCHMARKS=OFF "${launcher[@]}"
    release_log="$root/build/release-tests/build.log"
    nice -n 19 ninja -C "$root/build/release-tests" -j "$jobs" >"$release_log" 2>&1 &
    release=$!
    test_log="$root/build/test/ctest.log"
    tested=0
    ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs" 2>&1 | tee "$test_log" || tested=$?
    built=0
    # A build that ends between the look and the signal leaves nothing to signal: it had ended
    # on its own, and its status is the one to keep. Once signalled, it is run again to its end;
    # one that ended just before the signal reached it repeats its result.
    if jobs -rp | grep -x "$release" >/dev/null && kill -TERM "$release" 2>/dev/null; then
        wait "$release" || true
        echo "-- The tests have ended: the Release build goes on at normal priority" >>"$release_log"
        ninja -C "$root/build/release-tests" -j "$jobs" >>"$release_log" 2>&1 || built=$?
    else
        wait "$release" || built=$?
    fi
    cat "$release_log"
    # The verdict last, where a reader of the log looks: ctest's lists of tests skipped and failed,
    # its summary, and the Release build's result.
    echo
    echo "== The test command's verdict"
    awk '/^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$/ { summary = $0; lists = ""; listing = 1; next }
         listing && /^The following tests / { lists = lists $0 "\n"; next }
         listing && /^[ \t]+[0-9]+ - / { lists = lists $0 "\n"; next }
         END { printf "%s", lists; if (summary != "") print "Tests: " summary }' "$test_log"
    grep -Eq '^[0-9]+% tests passed, ' "$test_log" || echo "Tests: ctest ended with status $tested without its summary"
    if [ "$built" -eq 0 ]; then
        echo "Release build: done"
    else
        echo "Release build: failed with status $built (its output is above)"
    fi
    [ "$tested" -eq 0 ] || exit "$tested"
    exit "$built"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
