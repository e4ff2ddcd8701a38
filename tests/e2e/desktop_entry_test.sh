#!/usr/bin/env bash
# Checks the program's desktop entry: valid for desktop-file-validate, and it starts the
# program by its name with its icon.
#   desktop_entry_test.sh DESKTOP_FILE PROGRAM_NAME
set -uo pipefail

entry="${1:?usage: desktop_entry_test.sh DESKTOP_FILE PROGRAM_NAME}"
program_name="${2:?usage: desktop_entry_test.sh DESKTOP_FILE PROGRAM_NAME}"
failures=0

check_equal() {  # what expected seen
  if [ "$2" = "$3" ]; then
    echo "ok   - $1"
  else
    echo "FAIL - $1"
    echo "       expected: $2"
    echo "       seen:     $3"
    failures=$((failures + 1))
  fi
}

key() {  # the value of a key in the [Desktop Entry] group
  awk -F= -v key="$1" '
    /^\[/ { in_entry = ($0 == "[Desktop Entry]") }
    in_entry && $1 == key { sub(/^[^=]*=/, ""); print; exit }' "$entry"
}

if ! command -v desktop-file-validate >/dev/null 2>&1; then
  echo "FAIL: desktop-file-validate is missing (package desktop-file-utils;" \
    "scripts/install-deps.sh test installs it)."
  exit 1
fi
report="$(desktop-file-validate "$entry" 2>&1)"
check_equal "desktop-file-validate finds nothing to say" "" "$report"

check_equal "Type" "Application" "$(key Type)"
check_equal "Name" "Intervalle de fluctuation" "$(key Name)"
check_equal "Name[fr]" "Intervalle de fluctuation" "$(key 'Name[fr]')"
check_equal "Exec starts the program" "$program_name" "$(key Exec)"
check_equal "Icon" "quildra" "$(key Icon)"
check_equal "Terminal" "false" "$(key Terminal)"
check_equal "Categories" "Education;Math;" "$(key Categories)"
check_equal "StartupWMClass is the program's window class" "$program_name" "$(key StartupWMClass)"
comment="$(key Comment)"
check_equal "a comment in French is there" "yes" \
  "$( [[ "$comment" == *pièces* ]] && echo yes || echo "no: '$comment'")"

[ "$failures" -eq 0 ]
