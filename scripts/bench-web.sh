#!/usr/bin/env bash
# The program's page beside the desktop: the page's opening (the window shown, and the tasks over
# 50 ms before it, on a desktop's size and a phone's), the live views of the longest run (its
# tasks over 50 ms and its memory above the idle page with the live overview, the view commands
# after it to the canvas painted, the live overview against « Taille réelle »), runs of
# 10,000,000 tosses and of the longest, 536,870,910, at delay 0 through the window, on Qt's
# offscreen platform and then in headless Chromium (the longest in the page's two builds, with
# WebAssembly SIMD and without), the page's times against the desktop's, and the page's chart
# scrolled after 100 and after 10,000,000 tosses.
# Builds the page (web preset) and the desktop's benchmarks (bench preset) first.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/install-deps.sh" test
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)" --target Quildra
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)" --target quildra_benchmarks

desktop_json="$(mktemp)"
trap 'rm -f "$desktop_json"' EXIT
echo "== Desktop (Qt, offscreen)"
QT_QPA_PLATFORM=offscreen "$root/build/bench/bench/quildra_benchmarks" \
  --benchmark_filter='WindowAgainstProbe/(10000000|536870910)/' --benchmark_out="$desktop_json" \
  --benchmark_out_format=json 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2)
# The window's times of both runs, in that order.
desktop_seconds="$(/usr/bin/python3 -c '
import json, sys
runs = {run["run_name"].split("/")[1]: run["window_s"] for run in json.load(open(sys.argv[1]))["benchmarks"]}
print(runs["10000000"], runs["536870910"])' "$desktop_json")"
echo "== Page (headless Chromium)"
# shellcheck disable=SC2086 # the two times
/usr/bin/python3 "$root/bench/page_bench.py" "$root/build/web/quildra.html" $desktop_seconds
