#!/usr/bin/env bash
# Runs every benchmark of a build made with -DTARVEX_BENCH=ON. Needs a display: "make bench"
# starts this under a private Xvfb.
# Usage: bench/run.sh BUILD_DIR
# BENCH_RUNS (default 15) start-ups of each program, BENCH_IDLE_RUNS (default 10) idle runs of
# BENCH_IDLE_SECONDS (default 10) each, BENCH_DROP_RUNS (default 15) batches of drops,
# BENCH_GAME_RUNS (default 15) readings of a 100,000-line script, BENCH_SCALE_RUNS (default 5)
# playings, checks and window models of scripts of 10 and 100 MB, BENCH_WINDOW_RUNS (default 15)
# openings of the Drop Script window on a 10 MB script, BENCH_GAME_DATA_RUNS (default 9) cold-cache
# indexings of a generated 400 MB game folder (and repeated checks of a 100-line script against it). The startup figures end with first starts that read
# a 250 MB system.reg.
set -euo pipefail
build=$1
runs=${BENCH_RUNS:-15}
idle_runs=${BENCH_IDLE_RUNS:-10}
idle_seconds=${BENCH_IDLE_SECONDS:-10}
drop_runs=${BENCH_DROP_RUNS:-15}
game_runs=${BENCH_GAME_RUNS:-15}
scale_runs=${BENCH_SCALE_RUNS:-5}
window_runs=${BENCH_WINDOW_RUNS:-15}

# Qt wants a private runtime folder; give the programs one of their own.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime

echo "Tarvex benchmarks ($(nproc) cores, display $DISPLAY)"
"$build/bench/bench_drop" "$drop_runs" 20
"$build/bench/bench_game" "$game_runs" 100000
"$build/bench/bench_game" --scale "$scale_runs" 10 100
"$build/bench/bench_game" --check "$scale_runs" 10 100
"$build/bench/bench_drop_script_window" --model "$scale_runs" 10 100
"$build/bench/bench_drop_script_window" "$window_runs" 10
"$build/bench/bench_drop_undo" 20 1
"$build/bench/bench_game_data" "${BENCH_GAME_DATA_RUNS:-9}" "" "$build/tarvex"
"$build/bench/bench_startup" "$build/bench/bench_bare_window" "$build/bench/bench_editor_window" \
    "$build/tarvex" "$runs" "$idle_runs" "$idle_seconds"
