#!/usr/bin/env bash
# Fuzzes the number conversions of the runtime library (StrToInt, FloatToStr,
# IntToStr) with libFuzzer, each target checking them against its own oracle.
#   scripts/fuzz.sh [seconds]   fuzzing time of each target, 60 by default
#
# Builds build/fuzz with clang (the fuzz preset), then runs the targets side
# by side for the given time on a copy of the seed corpus made in the build
# folder. The seeds and the inputs that once failed are replayed by the test
# suites (fuzz_inputs_* tests), not here. Exits non-zero on any crash or
# disagreement and prints the path of the input that reproduces it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [seconds]" >&2
  exit 2
fi

"$root/scripts/install-deps.sh" test

cd "$root"
build="$root/build/fuzz"
targets=(str_to_int float_to_str int_to_str)
jobs="$(nproc)"

cmake --preset fuzz
cmake --build --preset fuzz -j"$jobs"

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "Fuzzing each target for $seconds s"
pids=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  rm -rf "$corpus" "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  cp -R "$root/fuzz/corpus/$target/." "$corpus/"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
           -artifact_prefix="$artifacts/" -print_final_stats=1)
  [ -f "$root/fuzz/$target.dict" ] && options+=(-dict="$root/fuzz/$target.dict")
  "$build/fuzz/${target}_fuzzer" "${options[@]}" "$corpus" >"$build/fuzz-$target.log" 2>&1 &
  pids+=("$!")
done

status=0
for index in "${!targets[@]}"; do
  target="${targets[$index]}"
  log="$build/fuzz-$target.log"
  if wait "${pids[$index]}"; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    echo "  $target: clean, ${runs:-?} runs"
  else
    status=1
    grep -E '^\*\*\*|input:|got:|expected:|ERROR|runtime error|SUMMARY' "$log" | head -20 >&2 || true
    echo "FAILED: $target (log $log)" >&2
    find "$build/artifacts/$target" -type f -printf '  reproducer: %p\n' >&2
  fi
done
if [ "$status" -ne 0 ]; then
  echo "Replay one with: $build/fuzz/<target>_fuzzer <reproducer>" >&2
fi
exit "$status"
