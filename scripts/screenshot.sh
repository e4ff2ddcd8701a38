#!/usr/bin/env bash
# Builds the program (Release, build/release), starts it on a virtual X display (Xvfb), presses
# « Départ » for a run with the default settings, waits until the run is over and saves the
# program's window as docs/screenshot.png; then rests the pointer on the chart at toss 60 and
# saves the window with the chart's hint as docs/screenshot-hint.png, and opens the chart's menu
# there with a right click for docs/screenshot-menu.png. Then a run of 10,000,000 tosses in
# « Vue d'ensemble » for docs/screenshot-vue-ensemble.png, and the same run on « Échelle
# logarithmique » for docs/screenshot-logarithmique.png. The runs after start are always the
# same, so the pictures only change when the program's look changes.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"
output="$root/docs/screenshot.png"
hint_output="$root/docs/screenshot-hint.png"
menu_output="$root/docs/screenshot-menu.png"
overview_output="$root/docs/screenshot-vue-ensemble.png"
logarithmic_output="$root/docs/screenshot-logarithmique.png"

"$root/scripts/install-deps.sh" test
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target Quildra

source "$root/scripts/lib/xvfb.sh"
work="$(mktemp -d)"
program_pid=""
XVFB_PID=""
cleanup() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

start_xvfb
unset WAYLAND_DISPLAY
QT_QPA_PLATFORM=xcb "$build/app/Quildra" >"$work/program.log" 2>&1 &
program_pid=$!

window=""
for _ in $(seq 150); do
  window="$(xdotool search --onlyvisible --name '^QUILDRA_INTERVALLE_DE_FLUCTUATION$' 2>/dev/null |
    head -n 1)" || true
  [ -n "$window" ] && break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "La fenêtre du programme n'est pas apparue." >&2
  cat "$work/program.log" >&2
  exit 1
fi

capture() { import -window "$window" "$1"; }

# Presses the button at (x, y) that starts a run, waits until the window differs from the
# picture before, then until three pictures in a row are the same: the run is over and its chart
# drawn, in "$previous". Gives up after $3 seconds.
run_and_wait() {
  capture "$work/before.ppm"
  xdotool mousemove --window "$window" "$1" "$2" click 1
  previous="$work/before.ppm"
  local same=0 started=no
  for _ in $(seq $(($3 * 4))); do
    sleep 0.25
    capture "$work/current.ppm"
    cmp -s "$work/before.ppm" "$work/current.ppm" || started=yes
    if [ "$started" = yes ] && cmp -s "$previous" "$work/current.ppm"; then
      same=$((same + 1))
    else
      same=0
    fi
    mv "$work/current.ppm" "$work/previous.ppm"
    previous="$work/previous.ppm"
    [ "$same" -ge 2 ] && return 0
  done
  echo "La série ne s'est pas terminée dans les $3 secondes." >&2
  exit 1
}

# Saves a capture as a PNG without the dates that would make every run's file differ.
save() {
  convert "$1" -strip -define png:exclude-chunks=date,time "$2"
  echo "Capture d'écran enregistrée : ${2#"$root"/}"
}

run_and_wait 291 23 60  # Départ

mkdir -p "$(dirname "$output")"
save "$previous" "$output"

# The hint is a window of its own over the program's: the screen is captured where the
# program's window lies. The chart lies at (13, 253) in the window; toss 60 at x = 600.
xdotool mousemove --window "$window" 613 373
sleep 2
geometry="$(xwininfo -id "$window" |
  awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
       /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+" x "+" y }')"
import -window root -crop "$geometry" +repage "$work/hint.png"
save "$work/hint.png" "$hint_output"

# The chart's menu, opened by a right click where the pointer rests; a window of its own too.
xdotool click 3
sleep 1
import -window root -crop "$geometry" +repage "$work/menu.png"
xdotool key Escape
save "$work/menu.png" "$menu_output"

# A run of 10,000,000 tosses without delay in « Vue d'ensemble », chosen before the run so that
# the funnel is drawn while it goes on: docs/screenshot-vue-ensemble.png; then the same run on
# « Échelle logarithmique »: docs/screenshot-logarithmique.png. The view's buttons lie above
# the chart's right end.
xdotool mousemove --window "$window" 200 21 click 1 key ctrl+a type 10000000  # Nombre de lancers
xdotool mousemove --window "$window" 127 54 click 1 key ctrl+a type 0         # durée tirage
xdotool mousemove --window "$window" 379 237 click 1                         # Vue d'ensemble
run_and_wait 291 23 300  # Départ
save "$previous" "$overview_output"
xdotool mousemove --window "$window" 586 237 click 1  # Échelle logarithmique
xdotool mousemove --window "$window" 600 60           # away from the buttons and the chart
sleep 1
capture "$work/logarithmic.ppm"
save "$work/logarithmic.ppm" "$logarithmic_output"
