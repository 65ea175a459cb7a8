#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it under wine64 with the stand-in key
# service behind it: on the current X display when there is one, else on a private Xvfb. Leaves a
# picture of the main window in build/run/main-window.png, and one with the player selector's list
# open in build/run/selector-open.png.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

bash tools/install-deps.sh

jobs=$(nproc)
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs" --target vltn-key-service
# The program reaches the stand-in service on the documented default port.
port=38471
cmake --preset win64-test -DVELTRIN_SERVICE_PORT="$port" >/dev/null
cmake --build --preset win64-test -j "$jobs" --target vltn ECef window_shot

run=$repo/build/run
mkdir -p "$run/program"
cp build/win64-test/vltn.exe build/win64-test/src/browser/ECef.dll "$run/program/"

bash tools/key-service.sh start "$port"

export VELTRIN_WINE_STATE=$run/wine
current_display=""
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  current_display=$DISPLAY
  export VELTRIN_USE_DISPLAY=$DISPLAY
fi

cleanup() {
  [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null || true
  tools/wine-run.sh --stop "$VELTRIN_WINE_STATE"
  bash tools/key-service.sh stop "$port" >/dev/null || true
}
trap cleanup EXIT

tools/wine-run.sh "$run/program/vltn.exe" &
program_pid=$!

rm -f "$run/main-window.bmp" "$run/main-window.png"
tools/wine-run.sh build/win64-test/tools/window_shot.exe 'Z:'"${run//\//\\}"'\main-window.bmp' 90
convert "$run/main-window.bmp" "$run/main-window.png"
rm -f "$run/main-window.bmp"
echo "A picture of the main window: $run/main-window.png"

# The same with the player selector's list open, to see the players' names whole.
rm -f "$run/selector-open.bmp" "$run/selector-open.png"
tools/wine-run.sh build/win64-test/tools/window_shot.exe 'Z:'"${run//\//\\}"'\selector-open.bmp' 90 --open-selector
convert "$run/selector-open.bmp" "$run/selector-open.png"
rm -f "$run/selector-open.bmp"
echo "A picture with the player selector open: $run/selector-open.png"

if [ -n "$current_display" ]; then
  echo "Veltrin runs on $current_display; close its window to end."
  wait "$program_pid" || true
  program_pid=""
else
  echo "No X display here: it ran on a private Xvfb, which ends now."
fi
