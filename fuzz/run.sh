#!/usr/bin/env bash
# Runs every fuzz target for the given number of seconds, one after the other, starting from the
# seed corpus in fuzz/corpus/<target>. New inputs go to a working corpus in the build folder, so
# the seeds in the repository stay small. A crash stops the run and leaves the input in the
# build folder's artifacts/.
# Usage: fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
set -euo pipefail
build=$1 seconds=$2
shift 2
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(last_line settings game game_data)
seeds="$(cd "$(dirname "$0")" && pwd)/corpus"

# Qt is not instrumented; leaks inside it are not this program's.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

for target in "${targets[@]}"; do
    work="$build/corpus/$target"
    artifacts="$build/artifacts/$target/"
    mkdir -p "$work" "$artifacts"
    echo "== fuzz_$target for ${seconds}s"
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=5 -max_len=4096 \
        -artifact_prefix="$artifacts" -print_final_stats=1 "$work" "$seeds/$target" \
        2> "$build/fuzz_$target.log" || {
        tail -n 40 "$build/fuzz_$target.log"
        echo "fuzz_$target found a failure; the input is in $artifacts" >&2
        exit 1
    }
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' \
        "$build/fuzz_$target.log" | sed "s/^/fuzz_$target /"
    grep -E '^#[0-9]+.*DONE' "$build/fuzz_$target.log" | tail -n 1 | sed "s/^/fuzz_$target /"
done
