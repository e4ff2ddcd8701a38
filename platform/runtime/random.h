#pragma once

#include <cstdint>

namespace platform {

// State of the program's pseudo-random generator. It is 0 when the program starts and the program
// never seeds it, so every run draws the same tosses.
extern std::uint32_t RandSeed;

// One step of the generator: state := state * kRandomMultiplier + kRandomIncrement, modulo 2^32.
inline constexpr std::uint32_t kRandomMultiplier = 134775813u;
inline constexpr std::uint32_t kRandomIncrement = 1u;

// `steps` steps at once: state := state * multiplier + increment, modulo 2^32.
struct RandomJump {
  std::uint32_t multiplier = 1;
  std::uint32_t increment = 0;
};
constexpr RandomJump RandomJumpOf(int steps) {
  RandomJump jump;
  for (int i = 0; i < steps; ++i) {
    jump.multiplier *= kRandomMultiplier;
    jump.increment = jump.increment * kRandomMultiplier + kRandomIncrement;
  }
  return jump;
}

// Advances the state one step and returns the upper 32 bits of range * state,
// a value in 0..range-1 for range > 0.
std::int32_t Random(std::int32_t range);

}  // namespace platform
