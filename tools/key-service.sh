#!/usr/bin/env bash
# Starts or stops the stand-in key service (tools/key_service) in the background, for the run
# command and the end-to-end tests. Builds nothing: the program comes from build/native
# (cmake --preset native && cmake --build --preset native), or from $VELTRIN_KEY_SERVICE.
#   key-service.sh start [PORT]   starts it unless one started here answers already; returns once
#                                 it answers
#   key-service.sh stop [PORT]    ends the one started here on PORT
# PORT defaults to 38471, the build's default service port. The pid file, the log and the received
# key records live in $VELTRIN_KEY_SERVICE_STATE (default build/key-service).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
command=${1:-}
port=${2:-38471}
program=${VELTRIN_KEY_SERVICE:-$repo/build/native/tools/key_service/vltn-key-service}
state=${VELTRIN_KEY_SERVICE_STATE:-$repo/build/key-service}
pid_file=$state/key-service-$port.pid
log_file=$state/key-service-$port.log

usage() { echo "usage: $0 start|stop [PORT]" >&2; exit 2; }

# The pid of the service that this script started on the port, if it still runs.
running_pid() {
  [ -f "$pid_file" ] || return 1
  local pid
  pid=$(cat "$pid_file")
  [ -n "$pid" ] && grep -qa vltn-key-service "/proc/$pid/cmdline" 2>/dev/null && echo "$pid"
}

answers() {
  { exec 3<>"/dev/tcp/127.0.0.1/$port"; } 2>/dev/null || return 1
  printf 'HEAD / HTTP/1.0\r\n\r\n' >&3
  local status_line=""
  read -r -t 2 status_line <&3 || true
  exec 3<&- 3>&-
  [[ $status_line == HTTP/* ]]
}

start() {
  if pid=$(running_pid) && answers; then
    echo "key service already runs on port $port (pid $pid)"
    return 0
  fi
  [ -x "$program" ] || { echo "key-service: no program at $program; build the native preset first" >&2; return 1; }
  mkdir -p "$state"
  nohup "$program" --port "$port" --store "$state/key-records.txt" >>"$log_file" 2>&1 &
  local pid=$!
  echo "$pid" >"$pid_file"
  for _ in $(seq 1 100); do
    if answers; then
      echo "key service runs on http://127.0.0.1:$port/ (pid $pid, log $log_file)"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "key-service: it did not start; the end of $log_file:" >&2
  tail -n 5 "$log_file" >&2 || true
  kill "$pid" 2>/dev/null || true
  rm -f "$pid_file"
  return 1
}

stop() {
  local pid
  if ! pid=$(running_pid); then
    rm -f "$pid_file"
    echo "no key service started here runs on port $port"
    return 0
  fi
  kill -TERM "$pid"
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "key-service: pid $pid did not end" >&2
    return 1
  fi
  rm -f "$pid_file"
  echo "key service on port $port stopped"
}

case "$command" in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac
