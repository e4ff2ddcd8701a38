/*
 * Maps tosses to pixel columns and back on the three axis kinds. The constructor clamps the count
 * and width and derives span_ and perDecade_, which every other call reads. X gives a toss's whole
 * column, and FirstTossFrom inverts it exactly, so TossesIn can bound a range of columns with two
 * of its calls. XAt and TossAt are the unrounded pair, used to keep a place across a zoom.
 */
#include "chart/toss_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/chart_geometry.h"

namespace chart {

namespace {

using Wide = __int128;

// Caps RealSize's answer at the int32 maximum plus one, so that TossesIn's end − 1 fits its int32
// field.
constexpr std::int64_t kLargestToss = std::numeric_limits<std::int32_t>::max();

// Rounds up for n ≥ 0 and d > 0, in 128 bits so that n + d − 1 cannot overflow: CeilDiv(25, 10) =
// 34 / 10 = 3.
std::int64_t CeilDiv(Wide n, Wide d) {
  return static_cast<std::int64_t>((n + d - 1) / d);
}

}  // namespace

TossScale::TossScale(TossAxis axis, std::int32_t tosses, std::int64_t width)
    : axis_(axis),
      tosses_(std::max(tosses, 1)),
      width_(std::max(width, kFirstTossX + kEndMargin)),
      span_(width_ - kEndMargin - kFirstTossX) {
  // Only with N > 1 is there a tenfold to divide by, since log10(1) = 0. With N = 1000 and span
  // 600, perDecade_ = 200, so tosses 10 and 100 fall at x = 210 and 410.
  if (axis_ == TossAxis::Logarithmic && tosses_ > 1) perDecade_ = static_cast<double>(span_) / std::log10(tosses_);
}

TossScale TossScale::Linear(std::int32_t tosses, std::int64_t width) {
  return {TossAxis::Linear, tosses, width};
}

TossScale TossScale::Logarithmic(std::int32_t tosses, std::int64_t width) {
  return {TossAxis::Logarithmic, tosses, width};
}

std::int64_t TossScale::X(std::int64_t k) const {
  switch (axis_) {
    case TossAxis::RealSize: return TossX(k);
    case TossAxis::Linear:
      if (tosses_ == 1) return kFirstTossX;
      // Floor division puts several tosses on one column when the axis is squeezed: with N = 1201
      // and span 600, tosses 3 and 4 both land at x = 11.
      return kFirstTossX + static_cast<std::int64_t>(Wide{k - 1} * span_ / (tosses_ - 1));
    case TossAxis::Logarithmic:
      // Toss N exactly at the end, whatever the rounding of log10(N) · span / log10(N).
      if (k >= tosses_) return kFirstTossX + span_;
      return kFirstTossX + std::min(span_, static_cast<std::int64_t>(
                                               std::floor(std::log10(static_cast<double>(k)) * perDecade_)));
  }
  return 0;
}

std::int64_t TossScale::FirstTossFrom(std::int64_t column) const {
  if (axis_ == TossAxis::RealSize) {
    return std::clamp<std::int64_t>(CeilDiv(column, kPixelsPerToss), 1, kLargestToss + 1);
  }
  const std::int64_t N = tosses_;
  const std::int64_t beyond = column - kFirstTossX;  // columns past toss 1's
  if (beyond <= 0) return 1;
  if (N == 1 || beyond > span_) return N + 1;
  if (axis_ == TossAxis::Linear) {
    // floor((k − 1)·span / (N − 1)) ≥ beyond, and span ≥ beyond > 0.
    return 1 + CeilDiv(Wide{beyond} * (N - 1), span_);
  }
  // The logarithm's inverse gives the toss to within rounding; X, which decides, settles it.
  std::int64_t k = std::clamp<std::int64_t>(
      static_cast<std::int64_t>(std::ceil(std::pow(10.0, static_cast<double>(beyond) / perDecade_))), 1, N + 1);
  while (k > 1 && X(k - 1) >= column) --k;
  while (k <= N && X(k) < column) ++k;
  // The loops leave k as the first toss whose column reaches `column`. With N = 1000, span 600 and
  // column 210, the estimate is 10, and X(9) = 200 < 210 ≤ X(10) = 210 keeps it.
  return k;
}

TossRange TossScale::TossesAt(std::int64_t column) const {
  return TossesIn(column, column + 1);
}

TossRange TossScale::TossesIn(std::int64_t left, std::int64_t right) const {
  if (right <= left) return {};
  const std::int64_t first = FirstTossFrom(left);
  const std::int64_t end = FirstTossFrom(right);
  if (end <= first) return {};
  return {static_cast<std::int32_t>(first), static_cast<std::int32_t>(end - 1)};
}

double TossScale::XAt(double toss) const {
  switch (axis_) {
    case TossAxis::RealSize: return kPixelsPerToss * toss;
    case TossAxis::Linear:
      if (tosses_ == 1) return kFirstTossX;
      return kFirstTossX + (toss - 1) * static_cast<double>(span_) / (tosses_ - 1);
    case TossAxis::Logarithmic: return kFirstTossX + std::log10(std::max(toss, 1.0)) * perDecade_;
  }
  return 0;
}

double TossScale::TossAt(double x) const {
  switch (axis_) {
    case TossAxis::RealSize: return std::max(x, 0.0) / kPixelsPerToss;
    case TossAxis::Linear:
      if (tosses_ == 1 || span_ == 0) return 1;
      return std::clamp(1 + (x - kFirstTossX) * (tosses_ - 1) / static_cast<double>(span_), 1.0,
                        static_cast<double>(tosses_));
    case TossAxis::Logarithmic:
      if (tosses_ == 1 || span_ == 0) return 1;
      return std::clamp(std::pow(10.0, (x - kFirstTossX) / perDecade_), 1.0, static_cast<double>(tosses_));
  }
  return 0;
}

}  // namespace chart
