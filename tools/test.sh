#!/usr/bin/env bash
# Installs what is missing, builds all three targets and runs every test: the pure logic natively
# (sanitised), the Windows builds under wine64 on a private Xvfb display, and the checks of the
# shipped i686 files.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

# True when nothing on this machine listens on the loopback port.
port_is_free() { ! { exec 3<>"/dev/tcp/127.0.0.1/$1"; } 2>/dev/null; }

# The end-to-end tests reach the stand-in key service on a port of this run's own, so that another
# checkout testing at the same time keeps its own. The test build keeps its port while it stays
# free, so that a second run rebuilds nothing.
test_port=$(sed -n 's/^VELTRIN_SERVICE_PORT:STRING=//p' build/win64-test/CMakeCache.txt 2>/dev/null || true)
if [ -z "$test_port" ] || [ "$test_port" = 38471 ] || ! port_is_free "$test_port"; then
  for _ in $(seq 1 100); do
    test_port=$((20000 + RANDOM % 30000))
    port_is_free "$test_port" && break
  done
fi

jobs=$(nproc)
for preset in native win64-test win32-release; do
  echo "== build $preset"
  if [ "$preset" = win64-test ]; then
    cmake --preset "$preset" -DVELTRIN_SERVICE_PORT="$test_port" >/dev/null
  else
    cmake --preset "$preset" >/dev/null
  fi
  cmake --build --preset "$preset" -j "$jobs"
done

echo "== shipped files"
bash tools/check-release.sh build/win32-release

# A fresh Wine prefix and display for every run.
wine_state=build/win64-test/wine
tools/wine-run.sh --stop "$wine_state"
rm -rf "$wine_state"
trap 'tools/wine-run.sh --stop "$wine_state"' EXIT

echo "== tests"
ctest --preset native -j "$jobs"
VELTRIN_WINE_STATE=$PWD/$wine_state ctest --preset win64-test -j "$jobs"
