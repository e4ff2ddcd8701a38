#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them: on the offscreen platform (toss
# arithmetic, the toss kernels, a run's speed through the window beside its bare arithmetic and
# beside the probe of the machine's limit (bench/tosses_limit.c), the longest run with the live
# overview beside the same in « Taille réelle », how soon a long run answers Stop and an
# uncovered window, chart repaints, the chart's views and their commands after the longest run,
# peak memory of a long run with its views, start-up time), then the run's speed again on a real
# X server (Xvfb). Each figure stands beside a
# reference measured in the same run, since these machines are noisy.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/bench"

"$root/scripts/install-deps.sh" test
cd "$root"
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)" --target quildra_benchmarks tosses_limit memory_footprint startup_time

quiet() { grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2; }

echo "== Load of the machine: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "== On the offscreen platform"
QT_QPA_PLATFORM=offscreen "$build/bench/quildra_benchmarks" 2> >(quiet)
echo
QT_QPA_PLATFORM=offscreen "$build/bench/memory_footprint" 10000000 2>/dev/null
QT_QPA_PLATFORM=offscreen "$build/bench/memory_footprint" 536870910 2>/dev/null
QT_QPA_PLATFORM=offscreen "$build/bench/startup_time" 2>/dev/null

echo
echo "== On a real X server (Xvfb)"
source "$root/scripts/lib/xvfb.sh"
start_xvfb
trap stop_xvfb EXIT
QT_QPA_PLATFORM=xcb "$build/bench/quildra_benchmarks" \
  --benchmark_filter='WindowAgainstBare|WindowAgainstProbe|StopDuring|UncoverDuring' 2> >(quiet)
