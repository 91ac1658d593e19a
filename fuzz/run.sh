#!/usr/bin/env bash
# Runs one fuzz target for a given time, seeded with its committed corpus:
#
#   fuzz/run.sh codec 60          (targets: codec, report, links, countdown, judge, problemtype)
#
# Builds the targets first in build/ (the default preset), unless --no-build.
# What a run learns is kept in build/fuzz/corpus/<target>/ for the next run;
# an input that breaks a property is saved in build/fuzz/findings/ and the
# run fails. Replay one with: build/fuzz/instrumented/fuzz_<target> <file>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

build=yes
if [ "${1:-}" = "--no-build" ]; then
    build=no
    shift
fi
if [ $# -lt 1 ]; then
    echo "usage: $0 [--no-build] <target> [seconds]" >&2
    exit 2
fi
target=$1
seconds=${2:-60}
fuzz_build=${FUZZ_BUILD_DIR:-$root/build/fuzz}

if [ "$build" = yes ]; then
    (cd "$root" && cmake --preset default >/dev/null)
    cmake --build "$root/build" --target fuzz_targets -j 2 >/dev/null
fi
binary=$fuzz_build/instrumented/fuzz_$target
seeds=$root/fuzz/corpus/$target
if [ ! -x "$binary" ] || [ ! -d "$seeds" ]; then
    echo "no fuzz target '$target' (is clang with libFuzzer installed?)" >&2
    exit 2
fi
learned=$fuzz_build/corpus/$target
findings=$fuzz_build/findings
mkdir -p "$learned" "$findings"
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
exec "$binary" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$learned" "$seeds"
