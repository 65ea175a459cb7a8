#!/usr/bin/env bash
# Builds the libFuzzer target of the song-name rules with clang++ and runs it.
#   fuzz.sh regress [DIR]                      run every input of the committed corpus once;
#                                              non-zero exit on any crash or failed check
#   fuzz.sh run SECONDS [LIBFUZZER ARGS...]    fuzz for SECONDS, new inputs kept in DIR/corpus
# DIR holds the build and what the runs write: the argument of regress, else $VELTRIN_FUZZ_DIR,
# else /tmp/veltrin-fuzz-$UID. Exit code 77 (a skipped test to CTest) when clang++ is missing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
target=song_name_rules
corpus=$root/tests/fuzz/corpus/$target
dictionary=$root/tests/fuzz/$target.dict
sources=("$root/tests/fuzz/${target}_fuzz.cpp" "$root/src/watcher/song_name_rules.cpp")

usage() {
    sed -n '2,7p' "$0" >&2
    exit 2
}

build() {
    local dir=$1 binary=$1/${target}_fuzz
    command -v clang++ >/dev/null || { echo "fuzz: clang++ not found" >&2; exit 77; }
    mkdir -p "$dir"
    local input stale=0
    [ -x "$binary" ] || stale=1
    for input in "${sources[@]}" "$root/src/watcher/song_name_rules.h" "$root/src/platform/gbk_text.h" "$0"; do
        [ "$input" -nt "$binary" ] && stale=1
    done
    if [ $stale -eq 1 ]; then
        clang++ -std=c++20 -g -O1 -Wall -Wextra -Wshadow -Wformat=2 \
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
            -I "$root/src" "${sources[@]}" -o "$binary.new"
        mv "$binary.new" "$binary"
    fi
}

command=${1:-}
[ $# -gt 0 ] && shift
case $command in
regress)
    dir=${1:-${VELTRIN_FUZZ_DIR:-/tmp/veltrin-fuzz-$(id -u)}}
    build "$dir"
    # -runs=0: execute the corpus, mutate nothing. libFuzzer's own failure code is 77, which
    # CTest would read as skipped.
    "$dir/${target}_fuzz" -runs=0 -error_exitcode=1 -timeout_exitcode=1 \
        -artifact_prefix="$dir/" "$corpus"
    ;;
run)
    [ $# -ge 1 ] || usage
    seconds=$1
    shift
    dir=${VELTRIN_FUZZ_DIR:-/tmp/veltrin-fuzz-$(id -u)}
    build "$dir"
    mkdir -p "$dir/corpus"
    # Worker logs (with -jobs) land in the current folder.
    cd "$dir"
    "$dir/${target}_fuzz" -max_total_time="$seconds" -dict="$dictionary" \
        -artifact_prefix="$dir/" "$@" "$dir/corpus" "$corpus"
    ;;
*)
    usage
    ;;
esac
