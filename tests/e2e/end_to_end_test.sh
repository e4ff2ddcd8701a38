#!/usr/bin/env bash
# End-to-end test of the program on a real X server (Xvfb), with no window manager: it starts
# the program, drives it with the mouse and keyboard (xdotool), looks at the screen
# (ImageMagick) and reads the edit fields and message boxes on the accessibility bus (AT-SPI).
#   end_to_end_test.sh PROGRAM
# Exit status: 0 when every check passed, 1 when one failed, 77 (skipped) when Xvfb or xdotool
# is missing.
set -uo pipefail

program="${1:?usage: end_to_end_test.sh PROGRAM}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
python=/usr/bin/python3
probe_script="$here/quildra_probe.py"

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is missing (scripts/install-deps.sh test installs it)."
    exit 77
  fi
done
missing=()
for tool in import convert xwininfo dbus-daemon dbus-send "$python"; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
"$python" -c 'import pyatspi, Xlib' 2>/dev/null || missing+=("python3-pyatspi/python3-xlib")
if [ "${#missing[@]}" -gt 0 ]; then
  echo "FAIL: missing tools: ${missing[*]} (scripts/install-deps.sh test installs them)."
  exit 1
fi
[ -x "$program" ] || { echo "FAIL: no program at $program"; exit 1; }

# ---------------------------------------------------------------------------------------------
# Set-up and clean-up

work="$(mktemp -d)"
program_pid=""
listener_pid=""
XVFB_PID=""
source "$root/scripts/lib/xvfb.sh"
source "$here/session_bus.sh"

# The program is running (not ended, nor ended and waiting to be reaped).
program_running() {
  local state
  [ -r "/proc/$program_pid/stat" ] || return 1
  state="$(awk '{ print $3 }' "/proc/$program_pid/stat" 2>/dev/null)" || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

program_ended() {
  ! program_running
}

cleanup() {
  if [ -n "$listener_pid" ]; then
    kill "$listener_pid" 2>/dev/null
    wait "$listener_pid" 2>/dev/null
  fi
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid" 2>/dev/null
    for _ in $(seq 50); do program_running || break; sleep 0.1; done
    kill -KILL "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
  fi
  stop_xvfb
  stop_session_bus
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# A private session bus: the accessibility bus starts from it.
start_session_bus "$work" || { echo "FAIL: dbus-daemon could not start a session bus"; exit 1; }

start_xvfb || { echo "FAIL: Xvfb could not start"; exit 1; }
unset WAYLAND_DISPLAY

if ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress >/dev/null 2>"$work/a11y.log"; then
  echo "FAIL: the accessibility bus does not start (package at-spi2-core):"
  cat "$work/a11y.log"
  exit 1
fi

# ---------------------------------------------------------------------------------------------
# Helpers

source "$here/checks.sh"

keep_artifacts() {
  local folder="${QUILDRA_E2E_ARTIFACTS:-$PWD/end_to_end_artifacts}"
  mkdir -p "$folder" && cp "$work"/*.png "$work"/*.log "$folder"/ 2>/dev/null
  echo "Screen captures and the program's output are in $folder"
}

give_up() {  # what expected seen: a failed check after which the rest cannot run
  fail "$@"
  echo "Stopping here: the following checks depend on this one."
  keep_artifacts
  exit 1
}

probe() {
  "$python" "$probe_script" "$@" 2>>"$work/probe.log"
}

field() {  # prints the text of the edit field with that accessible name
  probe field "$1"
}

field_is() {  # name text
  [ "$(field "$1")" = "$2" ]
}

focus_is() {  # name: the edit field that has the focus
  [ "$(probe focus)" = "$1" ]
}

main_window() {
  xdotool search --onlyvisible --name '^QUILDRA_INTERVALLE_DE_FLUCTUATION$' 2>/dev/null | head -n 1
}

window_viewable() {
  [[ "$(xwininfo -id "$1" 2>/dev/null)" == *"Map State: IsViewable"* ]]
}

click() {  # x y, in the window's client area
  xdotool mousemove --window "$window" "$1" "$2" click 1
}

type_into() {  # x y text: clicks the edit field, selects its text and types over it
  click "$1" "$2"
  xdotool key ctrl+a
  xdotool type --delay 20 "$3"
}

capture() {  # file: the program's window
  import -window "$window" "$1" 2>>"$work/import.log"
}

# Captures the window into the file until three captures in a row are the same.
capture_when_still() {
  local file="$1" previous="$work/previous.ppm" current="$work/current.ppm" same=0
  local deadline=$((SECONDS + 60))
  capture "$previous" || return 1
  while [ "$same" -lt 2 ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.25
    capture "$current" || return 1
    if cmp -s "$previous" "$current"; then same=$((same + 1)); else same=0; fi
    mv "$current" "$previous"
  done
  convert "$previous" "$file"
}

# The chart lies at (13, 253) in the window's client area.
chart_x=13
chart_y=253

pixel() {  # file x y: the colour as RRGGBB
  convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null | cut -c1-6
}

chart_pixel() {  # file x y, in chart coordinates
  pixel "$1" $(($2 + chart_x)) $(($3 + chart_y))
}

# Pixels of the colour along a row: file colour x y width
count_colour() {
  convert "$1" -crop "${5}x1+${3}+${4}" +repage -depth 8 txt:- 2>/dev/null | grep -ci "#$2"
}

# Width of the bar of the colour that starts at x on row y (0 when there is none there).
# The row is read up to x = 239: the edit fields beside the bars begin at x = 240.
bar_width() {  # file colour x y
  local file="$1" colour="$2" x="$3" y="$4" width
  [ "$(pixel "$file" $((x - 1)) "$y")" != "$colour" ] || { echo "starts before x=$x"; return; }
  width="$(count_colour "$file" "$colour" "$x" "$y" $((240 - x)))"
  if [ "$width" -gt 0 ] && [ "$(pixel "$file" $((x + width - 1)) "$y")" != "$colour" ]; then
    echo "$width pixels, not in one piece"
    return
  fi
  echo "$width"
}

# ---------------------------------------------------------------------------------------------
# The program starts and shows its window

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
program_pid=$!

window=""
find_window() { window="$(main_window)"; [ -n "$window" ]; }
poll 30 find_window ||
  give_up "the window appears with its caption" \
    "a visible window named QUILDRA_INTERVALLE_DE_FLUCTUATION" \
    "none (program $(program_running && echo running || echo ended))"
check_equal "the window's caption" "QUILDRA_INTERVALLE_DE_FLUCTUATION" \
  "$(xdotool getwindowname "$window")"
size="$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')"
check_equal "the window's size" "853x608" "$size"

poll 30 field_is "Nombre de lancers" 100 ||
  give_up "the program is on the accessibility bus with its tosses count" \
    "field 'Nombre de lancers' reading 100" "'$(field "Nombre de lancers")' $(tail -n 1 "$work/probe.log")"
check_equal "the delay field at start" "1" "$(field "durée tirage milliseconde(s)")"
# Each field is announced by what it holds: no two alike, the two results and the two
# percentages beside the bars included.
check_equal "the fields' names on the accessibility bus" \
  "FACE|FACE(%)|Nombre de lancers|PILE|PILE (%)|Pourcentage de FACE|Pourcentage de PILE|Résultat : FACE|Résultat : PILE|TOTAL|TOTAL(%)|durée tirage milliseconde(s)" \
  "$(probe names | LC_ALL=C sort | paste -sd '|')"
# At the real size « Taille réelle » and « Zoom avant » would do nothing: a screen reader hears
# them unavailable.
check_equal "the buttons on the accessibility bus" \
  "Départ|Départ|Stop|Stop|Taille réelle (indisponible)|Vue d'ensemble|Zoom arrière|Zoom avant (indisponible)|Échelle logarithmique" \
  "$(probe buttons | LC_ALL=C sort | paste -sd '|')"

# ---------------------------------------------------------------------------------------------
# The first run after start, 100 tosses: its results are always the same

# Listening on the accessibility bus as a screen reader does, for what the program announces.
"$python" "$probe_script" listen "$work/announcements.txt" >"$work/listener.out" 2>>"$work/probe.log" &
listener_pid=$!
listener_ready() { grep -qx ready "$work/listener.out"; }
poll 20 listener_ready ||
  give_up "a listener registers on the accessibility bus" "ready" "$(tail -n 1 "$work/probe.log")"
sleep 1  # the program hears of the new listener

click 291 23  # Départ
poll 60 field_is TOTAL 100 ||
  give_up "the first run reaches 100 tosses" "TOTAL reading 100" "'$(field TOTAL)'"
capture_when_still "$work/first_run.png" ||
  give_up "the window settles after the first run" "a still picture" "it keeps changing"

check_equal "PILE count after the first run" "54" "$(field PILE)"
check_equal "FACE count after the first run" "46" "$(field FACE)"
check_equal "lime PILE bar width (row 204)" "108" "$(bar_width "$work/first_run.png" 00FF00 93 204)"
check_equal "yellow FACE bar width (row 231)" "92" "$(bar_width "$work/first_run.png" FFFF00 93 231)"
# The upper envelope runs along the 70 % grid line over tosses 24 to 26, and is drawn after it.
check_equal "upper envelope over the 70 % grid line at toss 25, chart (250,180)" \
  "FF0000" "$(chart_pixel "$work/first_run.png" 250 180)"
check_equal "upper envelope at toss 60, chart (600,222)" \
  "FF0000" "$(chart_pixel "$work/first_run.png" 600 222)"
# The chart's description on the accessibility bus, in the program's regional settings.
chart_caption="Evolution  des fréquences ( %) de piles au fur et à mesure des tirages pour 20 pièces équilibrées  et courbes enveloppantes"
decimal="$(locale decimal_point 2>/dev/null)"
summary="Après 100 lancers : 20 pièces sur 20 dans l'intervalle de fluctuation [40${decimal:-.}0 % ; 60${decimal:-.}0 %]. Pièce 1 : 54${decimal:-.}0 % de PILE."
check_equal "the chart's description after the first run" "$summary" "$(probe description "$chart_caption")"
# Spoken once, at the end of the run: not at each of its 100 tosses (one pass of the event loop
# each, at delay 1), nor when it started.
sleep 1
kill "$listener_pid" 2>/dev/null
wait "$listener_pid" 2>/dev/null
listener_pid=""
check_equal "what a screen reader says during the first run" "$summary" \
  "$(paste -sd '|' "$work/announcements.txt" 2>/dev/null)"

# ---------------------------------------------------------------------------------------------
# Hidden and shown again, the chart is repainted with its grid drawn last

xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
capture_when_still "$work/repainted.png" ||
  give_up "the window settles after being shown again" "a still picture" "it keeps changing"
check_equal "70 % grid line over the envelope after a repaint, chart (250,180)" \
  "000000" "$(chart_pixel "$work/repainted.png" 250 180)"
check_equal "upper envelope at toss 60 after a repaint, chart (600,222)" \
  "FF0000" "$(chart_pixel "$work/repainted.png" 600 222)"

# ---------------------------------------------------------------------------------------------
# Tab goes from the tosses count to the delay and selects its text; a bad delay is refused

click 200 21  # the tosses count
poll 10 focus_is "Nombre de lancers"
check_equal "a click gives the focus to the tosses count" "Nombre de lancers" "$(probe focus)"
xdotool key Tab
poll 10 focus_is "durée tirage milliseconde(s)"
check_equal "Tab moves the focus to the delay" "durée tirage milliseconde(s)" "$(probe focus)"
xdotool type --delay 20 "abc"
poll 10 field_is "durée tirage milliseconde(s)" abc
check_equal "typing after Tab replaces the delay's text" "abc" "$(field "durée tirage milliseconde(s)")"

click 291 23  # Départ
error_box=""
alert_readable() { probe alert Quildra >/dev/null; }
box_gone() { ! window_viewable "$error_box"; }
find_error_box() {
  error_box="$(xdotool search --onlyvisible --name '^Quildra$' 2>/dev/null | head -n 1)"
  [ -n "$error_box" ]
}
if poll 20 find_error_box; then
  check_equal "the error box's caption" "Quildra" "$(xdotool getwindowname "$error_box")"
  import -window root "$work/error_box.png" 2>>"$work/import.log"
  poll 10 alert_readable
  check_equal "the error box's text and buttons" \
    "'abc' n'est pas une valeur entière correcte.|[OK]" "$(probe alert Quildra | paste -sd '|')"
  xdotool key Return
  if poll 10 box_gone; then
    pass "Return closes the error box"
  else
    give_up "Return closes the error box" "the box gone" "still open"
  fi
else
  give_up "an error box appears for the delay 'abc'" "a visible window named Quildra" "none"
fi
check_equal "the window is still there after the error" "yes" \
  "$(window_viewable "$window" && echo yes || echo no)"

# ---------------------------------------------------------------------------------------------
# One mistake in the tosses count, one box: closing the box uncovers the chart, whose repaint
# meets the same text again and must not report it a second time

one_box() {  # what message: exactly one error box with the message, closed with Return
  if ! poll 20 find_error_box; then
    fail "$1: an error box" "a box reading $2" "none"
    return
  fi
  poll 10 alert_readable
  check_equal "$1: the box's text" "$2|[OK]" "$(probe alert Quildra | paste -sd '|')"
  xdotool key Return
  if ! poll 10 box_gone; then
    give_up "$1: Return closes the box" "the box gone" "still open"
  fi
  if poll 2 find_error_box; then
    fail "$1: no second box" "none" "another box: $(probe alert Quildra | paste -sd '|')"
    xdotool key Return
    poll 10 box_gone
  else
    pass "$1: no second box"
  fi
}

type_into 127 54 1  # the delay
poll 10 field_is "durée tirage milliseconde(s)" 1
type_into 200 21 "12 "  # the tosses count, with a blank after it
click 291 23            # Départ
one_box "'12 ' then Départ" "'12 ' n'est pas une valeur entière correcte."
type_into 200 21 abc
click 291 23
one_box "'abc' then Départ" "'abc' n'est pas une valeur entière correcte."
click 291 23
one_box "Départ again with 'abc'" "'abc' n'est pas une valeur entière correcte."

# ---------------------------------------------------------------------------------------------
# Closed during a long run, the program keeps its window until Stop, shows the failure its
# end-of-run pass meets, then ends with status 0

type_into 200 21 3000
xdotool key Tab
xdotool type --delay 20 5
poll 10 field_is "durée tirage milliseconde(s)" 5
check_equal "the tosses count typed" "3000" "$(field "Nombre de lancers")"
check_equal "the delay typed after Tab" "5" "$(field "durée tirage milliseconde(s)")"

click 291 23  # Départ
run_started() {  # TOTAL counts the new run's tosses (it read 100 after the first run)
  local tosses
  tosses="$(field TOTAL)"
  [ -n "$tosses" ] && [ "$tosses" != 100 ] && [ "$tosses" -gt 0 ] 2>/dev/null
}
poll 30 run_started ||
  give_up "the long run starts" "TOTAL counting up from 1" "'$(field TOTAL)'"
before_close="$(field TOTAL)"

if ! probe close "$window"; then
  give_up "the window takes WM_DELETE_WINDOW" "accepted" "$(tail -n 1 "$work/probe.log")"
fi
# Give a wrong program every chance to close: the window must stay the whole time.
kept=yes
for _ in $(seq 8); do
  sleep 0.25
  if ! window_viewable "$window" || ! program_running; then kept=no; break; fi
done
check_equal "closed during a run, the window stays" "yes" "$kept"
after_close="$(field TOTAL)"
if [ "$kept" = yes ] && [ "${after_close:-0}" -gt "$before_close" ] 2>/dev/null; then
  pass "the run goes on after the close ($before_close, then $after_close tosses)"
else
  fail "the run goes on after the close" "more than $before_close tosses" "'$after_close'"
fi

# The count edited during the run: the end-of-run pass meets "abc". Its box must show before
# the program ends, and the program ends once it is dismissed.
type_into 200 21 abc
click 371 23  # Stop
if poll 30 find_error_box; then
  poll 10 alert_readable
  check_equal "closed during the run, the end-of-run failure is shown" \
    "'abc' n'est pas une valeur entière correcte.|[OK]" "$(probe alert Quildra | paste -sd '|')"
  check_equal "the program waits for the box" "running" "$(program_running && echo running || echo ended)"
  xdotool key Return
else
  fail "closed during the run, the end-of-run failure is shown" "a box" \
    "none (program $(program_running && echo running || echo ended))"
fi
stopped_at=$SECONDS
if poll 120 program_ended; then
  wait "$program_pid"
  status=$?
  program_pid=""
  check_equal "once the box is closed the program ends (within $((SECONDS - stopped_at)) s) with status 0" \
    "0" "$status"
  check_equal "the window is gone" "gone" "$(window_viewable "$window" && echo there || echo gone)"
else
  fail "after Stop the program ends" "the program ended" "still running 120 s later"
fi

echo "$checks checks, $failures failed"
if [ "$failures" -gt 0 ]; then
  keep_artifacts
  exit 1
fi
exit 0
