#!/usr/bin/env bash
# Builds everything and runs every test: once in an ordinary build, once built with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

"$root/scripts/install-deps.sh" test

run_suite() {
  local build="$1"
  shift
  cmake -S "$root" -B "$build" -DQUILDRA_BUILD_TESTS=ON "$@" >/dev/null
  cmake --build "$build" -j"$jobs"
  ctest --test-dir "$build" --output-on-failure -j"$jobs"
}

echo "== Tests"
run_suite "$root/build/tests" -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  run_suite "$root/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DQUILDRA_SANITIZE=ON

echo "== Fuzzing the conversions (short run)"
"$root/scripts/fuzz.sh" 20
