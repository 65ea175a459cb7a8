#!/usr/bin/env bash
# Benchmarks of the program under wine64, in one run (about 12 minutes): start-up time; idle wake-ups
# and CPU with no player (three 60 s spans), beside 1,000 windows of another program and with one
# KuGou song playing, each beside an empty Win32 window program; song-change latency per player; the
# CPU of one timed wait; one KuGou scan over 1,000 windows; the shipped i686 files' sizes. Ends with
# a table of every figure that has a goal, beside its goal.
#   tools/bench.sh [--quick]    --quick: a short trial of the harness, figures not meaningful
# Builds the win64-test preset in $VELTRIN_BENCH_BUILD (default build/win64-test) and runs in a
# Wine environment of its own there, which it ends at the end; builds the win32-release preset for
# the sizes. The recording ECef.dll navigates nowhere, so the stand-in key service is not needed.
# Other work on the machine shows in the figures: the load average is printed with them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

build=${VELTRIN_BENCH_BUILD:-build/win64-test}
cmake --preset win64-test -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target bench_driver
build=$(cd "$build" && pwd)
cmake --preset win32-release >/dev/null
cmake --build --preset win32-release -j "$(nproc)"
release=$PWD/build/win32-release

state=$build/bench-wine
tools/wine-run.sh --stop "$state"
rm -rf "$state"
trap 'tools/wine-run.sh --stop "$state"' EXIT

export VELTRIN_WINE_STATE=$state
export VELTRIN_VLTN_EXE=$build/vltn.exe
export VELTRIN_RECORDING_ECEF=$build/tests/e2e/recording/ECef.dll
export VELTRIN_RELEASE_BUILD=$release

echo "== Veltrin benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "$(/usr/lib/wine/wine64 --version), $(nproc) CPUs ($(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1))," \
     "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
tools/wine-run.sh "$build/tests/bench/bench_driver.exe" "$@"
echo
# The shipped files still import only Windows' own DLLs.
if checked=$(bash tools/check-release.sh "$release" 2>&1); then
  echo "tools/check-release.sh on the shipped files: passed"
else
  echo "tools/check-release.sh on the shipped files: FAILED"
fi
echo "$checked" | sed 's/^/  /'
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
