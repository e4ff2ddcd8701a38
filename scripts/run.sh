#!/usr/bin/env bash
# Builds the program and starts it in the desktop session. Without a display (no DISPLAY nor
# WAYLAND_DISPLAY, or one that does not answer), it says so and how to see the program, and
# exits with status 1 before building anything. It runs until its window is closed or Ctrl-C.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"
source "$root/scripts/lib/desktop.sh"

if ! desktop_reachable; then
  explain_no_display
  exit 1
fi

"$root/scripts/install-deps.sh" run
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"

trap 'exit 130' INT TERM
start_in_session "$build/app/Quildra"
