#include "experiment/whole_percent.h"

namespace experiment {

std::int32_t WholePercent(std::int64_t count, std::int64_t n) {
  // ⌊100·count/n + ½⌋, then a tie (the sum a whole number) back to the even neighbour.
  const std::int64_t numerator = 200 * count + n;
  auto percent = static_cast<std::int32_t>(numerator / (2 * n));
  if (numerator % (2 * n) == 0 && percent % 2 != 0) --percent;
  return percent;
}

}  // namespace experiment
