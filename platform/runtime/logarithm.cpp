#include "platform/runtime/logarithm.h"

#include <cassert>
#include <cmath>

namespace platform {

namespace {

// log10 2 in two parts: the high part has its last 11 bits zero, so that e × high is exact
// for every exponent of a double.
constexpr double kLog10Of2High = 3.010299956639528318192e-01;
constexpr double kLog10Of2Low = 2.836339455104496415432e-14;
constexpr double kInverseLn10 = 4.34294481903251816668e-01;
constexpr double kSqrtHalf = 0.70710678118654752440;
constexpr double kLog2Of10 = 3.32192809488736234787;
constexpr double kLn2 = 0.69314718055994530942;

}  // namespace

double Log10(double x) {
  assert(x > 0 && std::isfinite(x));
  // x = m · 2^e with √½ ≤ m < √2: frexp only takes the bits apart.
  int e = 0;
  double m = std::frexp(x, &e);
  if (m < kSqrtHalf) {
    m *= 2;
    --e;
  }
  // ln m = 2 atanh(s) = 2 (s + s³/3 + s⁵/5 + …), s = (m − 1)/(m + 1), |s| < 0.172: s² < 0.0295,
  // so the terms past s²³/23 are below 2^-53 of the sum.
  const double s = (m - 1) / (m + 1);
  const double s2 = s * s;
  double series = 1.0 / 23;
  for (int k = 21; k >= 1; k -= 2) series = 1.0 / k + s2 * series;
  const double log10M = 2 * s * series * kInverseLn10;
  return e * kLog10Of2High + (log10M + e * kLog10Of2Low);
}

double Pow10(double y) {
  assert(std::fabs(y) <= 300);
  // 10^y = 2^k · 2^f, k whole and 0 ≤ f < 1; 2^f = e^(f ln 2) = Σ (f ln 2)^j / j!, whose terms
  // past the 18th are below 2^-53 of the sum since f ln 2 < 0.7.
  const double t = y * kLog2Of10;
  const double k = std::floor(t);
  const double u = (t - k) * kLn2;
  double sum = 1;
  for (int j = 18; j >= 1; --j) sum = 1 + u * sum / j;
  return std::ldexp(sum, static_cast<int>(k));
}

}  // namespace platform
