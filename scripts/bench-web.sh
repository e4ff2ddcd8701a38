#!/usr/bin/env bash
# The program's page beside the desktop: the page's opening (the window shown, and the tasks over
# 50 ms before it, on a desktop's size and a phone's), the live views of the longest run (its
# tasks over 50 ms and its memory above the idle page with the live overview, the view commands
# after it to the canvas painted, the live overview against « Taille réelle »), a run of
# 10,000,000 tosses at delay 0 through the window, on Qt's offscreen platform and then in
# headless Chromium, the page's time against the desktop's, and the page's chart scrolled after
# 100 and after 10,000,000 tosses.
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
  --benchmark_filter='WindowAgainstBare/10000000/' --benchmark_out="$desktop_json" \
  --benchmark_out_format=json 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2)
desktop_seconds="$(/usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["benchmarks"][0]["window_s"])' "$desktop_json")"
echo "== Page (headless Chromium)"
/usr/bin/python3 "$root/bench/page_bench.py" "$root/build/web/quildra.html" "$desktop_seconds"
