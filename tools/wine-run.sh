#!/usr/bin/env bash
# Runs a Windows program under wine64 in the project's Wine environment: one prefix, one Xvfb
# display and one persistent wineserver per build tree, set up on first use.
#   wine-run.sh PROGRAM.exe [ARGS...]     run it (CTest uses this as the cross-compiling emulator)
#   wine-run.sh --stop STATE_DIR          end the display and the wineserver of that environment
# The environment lives in $VELTRIN_WINE_STATE, or else in "wine/" of the build tree that holds
# the program. With VELTRIN_USE_DISPLAY set to an X display that answers, that display is used
# instead of a private Xvfb.
set -euo pipefail

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

# True when the pid is still the Xvfb that this environment started (pids get reused).
is_our_xvfb() { [ "$1" != 0 ] && grep -qa Xvfb "/proc/$1/cmdline" 2>/dev/null; }

stop_environment() {
  local state=$1
  [ -f "$state/env" ] || return 0
  # shellcheck disable=SC1091
  ( . "$state/env" 2>/dev/null; WINEPREFIX=$WINEPREFIX "$wineserver" -k 2>/dev/null || true
    if is_our_xvfb "$XVFB_PID"; then kill "$XVFB_PID" 2>/dev/null || true; fi )
  rm -f "$state/env"
}

if [ "${1:-}" = "--stop" ]; then
  stop_environment "$2"
  exit 0
fi

program=$1
state=${VELTRIN_WINE_STATE:-}
if [ -z "$state" ]; then
  dir=$(cd "$(dirname "$program")" && pwd)
  while [ "$dir" != "/" ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  [ -f "$dir/CMakeCache.txt" ] || { echo "wine-run: no build tree above $program" >&2; exit 2; }
  state=$dir/wine
fi
mkdir -p "$state"

set_up_environment() {
  stop_environment "$state"
  rm -rf "$state/prefix"
  local display xvfb_pid=0
  if [ -n "${VELTRIN_USE_DISPLAY:-}" ] && xdpyinfo -display "$VELTRIN_USE_DISPLAY" >/dev/null 2>&1; then
    display=$VELTRIN_USE_DISPLAY
  else
    # Xvfb picks a free display itself and writes its number to the pipe: two runs started
    # together can never take the same one.
    local display_file=$state/xvfb-display
    rm -f "$display_file"
    # Long-lived children must not inherit the lock (fd 9) or the caller's output pipes.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" </dev/null >"$state/xvfb.log" 2>&1 9>&- &
    xvfb_pid=$!
    local n=""
    for _ in $(seq 1 200); do
      # The number counts once its line is whole.
      if [ "$(wc -l <"$display_file" 2>/dev/null || echo 0)" -ge 1 ]; then
        n=$(tr -dc 0-9 <"$display_file")
        [ -e "/tmp/.X11-unix/X$n" ] && break
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    [ -n "$n" ] || { echo "wine-run: Xvfb did not start; see $state/xvfb.log" >&2; exit 2; }
    display=":$n"
  fi
  cat >"$state/env" <<ENV
export WINEPREFIX='$state/prefix'
export WINEARCH=win64
export WINEDEBUG=-all
export LANG=zh_CN.UTF-8
export LC_ALL=zh_CN.UTF-8
export WINEDLLOVERRIDES='mscoree,mshtml='
export DISPLAY='$display'
export XVFB_PID=$xvfb_pid
ENV
  # shellcheck disable=SC1091
  . "$state/env" 2>/dev/null
  mkdir -p "$WINEPREFIX"
  "$wineserver" -p </dev/null >/dev/null 2>&1 9>&-
  "$wine" wineboot -i </dev/null >/dev/null 2>&1 9>&- || true
  # Wine links the user's folders to the Unix home; tests get folders of their own instead.
  local folder
  for folder in "$WINEPREFIX"/drive_c/users/*/{Desktop,Documents,Downloads,Music,Pictures,Videos,Templates}; do
    if [ -L "$folder" ]; then rm -f "$folder" && mkdir -p "$folder"; fi
  done
}

(
  flock 9
  ready=0
  if [ -f "$state/env" ]; then
    # shellcheck disable=SC1091
    . "$state/env" 2>/dev/null
    if [ "$XVFB_PID" = 0 ]; then
      xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && [ -d "$WINEPREFIX/drive_c" ] && ready=1
    else
      is_our_xvfb "$XVFB_PID" && [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && [ -d "$WINEPREFIX/drive_c" ] && ready=1
    fi
  fi
  [ "$ready" = 1 ] || set_up_environment
) 9>"$state/lock"

# shellcheck disable=SC1091
. "$state/env" 2>/dev/null
exec "$wine" "$@"
