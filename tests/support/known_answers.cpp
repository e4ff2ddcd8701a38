/*
 * Finds by brute force the smallest generator state from which a simulated run leaves coin 1 with
 * a given PILE count. It tries states 0 to 65535 in order and throws std::runtime_error, naming
 * the counts, if none matches.
 */
#include "tests/support/known_answers.h"

#include <stdexcept>
#include <string>

#include "tests/support/reference_run.h"

namespace test_support::known {

std::uint32_t FirstStateGiving(std::int32_t piles, std::int32_t tosses) {
  constexpr std::uint32_t kStatesTried = 1u << 16;
  for (std::uint32_t state = 0; state < kStatesTried; ++state) {
    // piles[tosses] is coin 1's count after the last toss. Each state simulates a whole run, so a
    // search that finds nothing costs 65536 runs.
    if (SimulateRun(state, tosses).piles[tosses] == piles) return state;
  }
  throw std::runtime_error("no generator state below " + std::to_string(kStatesTried) + " gives " +
                           std::to_string(piles) + " PILE in " + std::to_string(tosses) + " tosses");
}

}  // namespace test_support::known
