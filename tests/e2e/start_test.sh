#!/usr/bin/env bash
# The program as scripts/run.sh starts it. Without a display run.sh says so, in French, with
# how to see the program, and stops. On a display (Xvfb), with a session bus and without one,
# the program prints nothing on standard error and, once its window is closed, leaves no
# process behind: every process that carries a mark put in the program's environment is gone.
#   start_test.sh PROGRAM
# Exit status: 0 when every check passed, 1 when one failed, 77 (skipped) when Xvfb or xdotool
# is missing.
set -uo pipefail

program="${1:?usage: start_test.sh PROGRAM}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
python=/usr/bin/python3

for tool in Xvfb xdotool dbus-daemon; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is missing (scripts/install-deps.sh test installs it)."
    exit 77
  fi
done
[ -x "$program" ] || { echo "FAIL: no program at $program"; exit 1; }

work="$(mktemp -d)"
mark="quildra-start-test-$$-$RANDOM"
program_pid=""
XVFB_PID=""
source "$root/scripts/lib/xvfb.sh"
source "$root/scripts/lib/desktop.sh"
source "$here/session_bus.sh"
source "$here/checks.sh"

# The processes, other than this script, whose environment carries the mark: "PID COMMAND".
marked_processes() {
  local file pid
  for file in /proc/[0-9]*/environ; do
    pid="${file#/proc/}"
    pid="${pid%/environ}"
    [ "$pid" = "$$" ] && continue
    if tr '\0' '\n' <"$file" 2>/dev/null | grep -qxF "QUILDRA_START_TEST=$mark"; then
      echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    fi
  done
}

cleanup() {
  # What a failed check found left behind goes too.
  local pid
  for pid in $(marked_processes | cut -d' ' -f1); do kill "$pid" 2>/dev/null; done
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
  fi
  stop_xvfb
  stop_session_bus
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# ---------------------------------------------------------------------------------------------
# Without a display, run.sh explains and stops before building anything

message="$(env -u DISPLAY -u WAYLAND_DISPLAY bash "$root/scripts/run.sh" 2>&1 >/dev/null)"
check_equal "run.sh without a display ends with status 1" 1 "$?"
for words in "Aucun écran n'est disponible" "session de bureau" "scripts/web.sh" "http://127.0.0.1:8000/"; do
  if [[ "$message" == *"$words"* ]]; then
    pass "run.sh without a display says « $words »"
  else
    fail "run.sh without a display says « $words »" "$words" "$message"
  fi
done

# ---------------------------------------------------------------------------------------------
# On a display, started as run.sh starts it

start_xvfb || { echo "FAIL: Xvfb could not start"; exit 1; }
unset WAYLAND_DISPLAY


start_and_close() {  # what
  local what="$1" window="" status
  (
    export QUILDRA_START_TEST="$mark"
    start_in_session "$program"
  ) >"$work/output.log" 2>"$work/errors.log" &
  program_pid=$!
  find_window() {
    window="$(xdotool search --onlyvisible --name '^QUILDRA_INTERVALLE_DE_FLUCTUATION$' 2>/dev/null | head -n 1)"
    [ -n "$window" ]
  }
  if ! poll 30 find_window; then
    fail "$what: the window appears" "a window" "none: $(cat "$work/errors.log")"
    return
  fi
  sleep 1  # the program settles, its accessibility bridge included
  "$python" "$here/quildra_probe.py" close "$window" 2>>"$work/probe.log"
  program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
  if ! poll 30 program_ended; then
    fail "$what: closing the window ends the program" "ended" "still running"
    return
  fi
  wait "$program_pid"
  status=$?
  program_pid=""
  check_equal "$what: the program ends with status 0" 0 "$status"
  check_equal "$what: nothing on standard error" "" "$(cat "$work/errors.log")"
  check_equal "$what: no process left behind" "" "$(marked_processes)"
}

# A shell outside any login session: no session bus, no runtime folder.
unset DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR
start_and_close "without a session bus"

# A desktop session's: its own bus, in its runtime folder.
start_session_bus "$work" || { echo "FAIL: dbus-daemon could not start a session bus"; exit 1; }
start_and_close "with a session bus"

finish
