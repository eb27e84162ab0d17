#!/bin/sh
# Runs a fuzzing target with the flags every run of it takes, from its seeds
# in fuzz/corpus/; what it finds new goes to a corpus of the build's own.
#   fuzz/run.sh BUILD_DIR/fuzz_WHAT BUILD_DIR [libFuzzer flags...]
set -eu
target=$1 build=$2
shift 2
what=${target##*/fuzz_}
case $what in
  keys | plain) seeds=sessions ;;       # both take a session's keys
  terminal) seeds="sessions terminal" ;; # a session's keys, and a terminal's sequences besides
  *) seeds=$what ;;
esac
mkdir -p "$build/corpus/$what"
set -- -timeout=10 -rss_limit_mb=4096 -max_len=4096 -print_final_stats=1 "$@" "$build/corpus/$what"
for s in $seeds; do set -- "$@" "$(dirname "$0")/corpus/$s"; done
exec "$target" "$@"
