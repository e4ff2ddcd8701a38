# What the end-to-end scripts share: checks that count and report, and waiting.
#   pass WHAT, fail WHAT EXPECTED SEEN, check_equal WHAT EXPECTED SEEN
#   poll SECONDS COMMAND...   runs the command until it succeeds, at most that long
#   finish                    reports the count and exits 0 when no check failed, else 1

failures=0
checks=0

pass() {
  checks=$((checks + 1))
  echo "ok   - $1"
}

fail() {
  checks=$((checks + 1))
  failures=$((failures + 1))
  echo "FAIL - $1"
  echo "       expected: $2"
  echo "       seen:     $3"
}

check_equal() {
  if [ "$2" = "$3" ]; then pass "$1"; else fail "$1" "$2" "$3"; fi
}

poll() {
  local seconds="$1"
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

finish() {
  echo "$checks checks, $failures failed"
  [ "$failures" -eq 0 ]
}
