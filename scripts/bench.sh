#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them on the offscreen platform: toss
# throughput, chart repaints, peak memory of a long run and start-up time, each figure beside
# a reference measured in the same run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/bench"

"$root/scripts/install-deps.sh" test
cd "$root"
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)" --target quildra_benchmarks memory_footprint startup_time

export QT_QPA_PLATFORM=offscreen
"$build/bench/quildra_benchmarks" 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2)
echo
"$build/bench/memory_footprint" 10000000 2>/dev/null
"$build/bench/startup_time" 2>/dev/null
