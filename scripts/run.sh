#!/usr/bin/env bash
# Builds the program and starts it. Where no X display can be reached it starts on a virtual
# display (Xvfb) and says so. It runs until its window is closed or Ctrl-C.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"

"$root/scripts/install-deps.sh" run
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"

program="$build/app/Quildra"
display_works() {
  [ -n "${DISPLAY:-}" ] || return 1
  xdpyinfo >/dev/null 2>&1
}

if display_works; then
  exec "$program"
fi

source "$root/scripts/lib/xvfb.sh"
start_xvfb
trap stop_xvfb EXIT
trap 'exit 130' INT TERM
echo "Aucun écran X n'est disponible : le programme démarre sur l'écran virtuel Xvfb $DISPLAY."
echo "Il tourne jusqu'à la fermeture de sa fenêtre ou jusqu'à Ctrl-C."
"$program"
