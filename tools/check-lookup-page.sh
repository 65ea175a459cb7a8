#!/usr/bin/env bash
# Opens the stand-in lookup page in headless Chromium for a few songs, put after "#" unencoded as
# the program does, and compares the song, key and note that the page shows with what is expected.
# Chromium is large and no build needs it, so tools/test.sh leaves this check out; install it with
# `apt-get install chromium`. The service comes from build/native (cmake --preset native &&
# cmake --build --preset native) or from $VELTRIN_KEY_SERVICE, and runs on a free port of its own.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
program=${VELTRIN_KEY_SERVICE:-$repo/build/native/tools/key_service/vltn-key-service}
chromium=${CHROMIUM:-chromium}
command -v "$chromium" >/dev/null || { echo "check-lookup-page: no $chromium; apt-get install chromium" >&2; exit 2; }
[ -x "$program" ] || { echo "check-lookup-page: no program at $program; build the native preset first" >&2; exit 2; }

work=$(mktemp -d)
service_pid=""
cleanup() {
  if [ -n "$service_pid" ]; then
    kill -TERM "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

"$program" --port 0 --store "$work/key-records.txt" >"$work/service.log" 2>&1 &
service_pid=$!
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's|.*listening on http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$work/service.log")
  [ -n "$port" ] && break
  kill -0 "$service_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$port" ] || { echo "check-lookup-page: the service did not start:" >&2; cat "$work/service.log" >&2; exit 1; }

# The text of the element with the given id in a dumped page, its entities undone.
element_text() {
  sed -n "s|.*<[a-z0-9]* id=\"$1\">\([^<]*\)<.*|\1|p" <<<"$2" |
    sed -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&quot;/"/g' -e 's/&nbsp;/\xc2\xa0/g' -e 's/&amp;/\&/g'
}

unknown_note="暂未收录这首歌曲的基调。"
failures=0
run=0
# song as the program puts it | song shown | key shown | note shown
while IFS='|' read -r song shown key note; do
  run=$((run + 1))
  dom=$(timeout 60 "$chromium" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile-$run" --dump-dom "http://127.0.0.1:$port/lookup.html#$song" 2>/dev/null) || true
  got_song=$(element_text song "$dom")
  got_key=$(element_text key "$dom")
  got_note=$(element_text note "$dom")
  if [ "$got_song" = "《$shown》" ] && [ "$got_key" = "$key" ] && [ "$got_note" = "${note/UNKNOWN/$unknown_note}" ]; then
    echo "ok     [$song] shows [$got_song] key [$got_key] note [$got_note]"
  else
    echo "FAILED [$song] shows [$got_song] key [$got_key] note [$got_note]; expected [《$shown》] key [$key]"
    failures=$((failures + 1))
  fi
done <<'CASES'
晴天|晴天|G|
无名之曲|无名之曲|—|UNKNOWN
Rock 100% 晴天|Rock 100% 晴天|—|UNKNOWN
A#m & B=C%20 100% 晴天|A#m & B=C  100% 晴天|—|UNKNOWN
Yesterday %41|Yesterday %41|—|UNKNOWN
CASES
# Chromium escapes the blanks of a fragment, so the song's own "%20" above can only come back as a
# blank; the page's rule for it is set out where the page reads the fragment.

echo "$((run - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
