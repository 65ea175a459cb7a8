#!/usr/bin/env bash
# Installs what is missing, builds all three targets and runs every test: the pure logic natively
# (sanitised), the Windows builds under wine64 on a private Xvfb display, and the checks of the
# shipped i686 files.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc)
for preset in native win64-test win32-release; do
  echo "== build $preset"
  cmake --preset "$preset" >/dev/null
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
