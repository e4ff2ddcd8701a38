#!/usr/bin/env bash
# Builds everything and runs every test, on a fresh Debian 12 machine too (it installs what is
# missing): the display-free suites built for the browser and run under Node.js, the suites in an
# ordinary build (with the browser build's page in Chromium), again under AddressSanitizer and
# UndefinedBehaviorSanitizer, those of the tosses on two cores under ThreadSanitizer, the
# display-free ones built for 64-bit ARM and run under emulation, then a short random fuzzing of
# the number conversions. Ends with the time of each stage, and exits non-zero when any stage
# failed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"

# shellcheck source=scripts/stage_times.sh
source "$root/scripts/stage_times.sh"
trap print_stage_times EXIT

stage install "$root/scripts/install-deps.sh" test
# shellcheck source=scripts/compiler_cache.sh
source "$root/scripts/compiler_cache.sh"

# configure, build and test one preset, saying what it does
suite() {
  local preset="$1"
  echo "== $2"
  stage "$preset configure" cmake --preset "$preset"
  stage "$preset build" cmake --build --preset "$preset" -j"$jobs"
  stage "$preset test" ctest --preset "$preset" -j"$jobs"
}

# First, as the ordinary build's Chromium tests open its page.
suite web "Tests built for the browser (Emscripten), under Node.js"
suite dev "Tests"
# The packaging tests check cpack, and the Chromium tests a page that the browser build made,
# not code of this build: the sanitize preset leaves them out.
suite sanitize "Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# The worker's thread and the tosses it shares: only the two display-free test programs that use
# it are built, and only their tests that use it are run.
suite tsan "Tests of the tosses on two cores under ThreadSanitizer"
suite aarch64 "Display-free tests built for 64-bit ARM, run under qemu-user"

echo "== Fuzzing the conversions (short random run; the saved inputs were replayed above)"
stage fuzz "$root/scripts/fuzz.sh" 20
