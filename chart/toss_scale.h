#pragma once

#include <cstdint>

namespace chart {

// Tosses first .. last; empty when last < first.
struct TossRange {
  std::int32_t first = 1;
  std::int32_t last = 0;

  bool Empty() const { return last < first; }
  friend bool operator==(const TossRange&, const TossRange&) = default;
};

// How the toss axis is laid across the chart.
enum class TossAxis {
  RealSize,     // the window's first view: 10 pixels a toss, toss k at x = 10·k
  Linear,       // tosses 1 .. N spread evenly over the chart's width
  Logarithmic,  // the logarithm of the toss spread evenly: 1, 10, 100 … take equal widths
};

// Where each toss of a chart of N tosses stands across a chart W pixels wide. In the squeezed
// axes (Linear, Logarithmic) toss 1 is at x = 10, as at 10 pixels a toss, and toss N at
// x = W − kEndMargin, inside the chart, so that its column is seen; every toss lies on a whole
// column of pixels and later tosses never lie left of earlier ones. A column covers the tosses
// that lie on it: several when the axis is squeezed, none between two tosses when it is spread.
class TossScale {
 public:
  // Room right of toss N in the squeezed axes: the last point and its pen stay in the chart.
  static constexpr std::int64_t kEndMargin = 10;
  // Where toss 1 lies in the squeezed axes, as at 10 pixels a toss.
  static constexpr std::int64_t kFirstTossX = 10;

  // 10 pixels a toss, whatever the chart's width: toss k at x = 10·k.
  TossScale() = default;
  static TossScale RealSize() { return {}; }
  // Tosses 1 .. `tosses` over a chart `width` pixels wide. A count below 1 is taken as 1, a
  // width below the room of one toss as that room.
  static TossScale Linear(std::int32_t tosses, std::int64_t width);
  static TossScale Logarithmic(std::int32_t tosses, std::int64_t width);

  TossAxis Axis() const { return axis_; }
  // N, the last toss of the axis (0 for RealSize, which has no end).
  std::int32_t Tosses() const { return tosses_; }
  // The chart's width the axis was laid for (0 for RealSize).
  std::int64_t Width() const { return width_; }
  // Whether a column of pixels may hold more than one toss or none: the view that needs the
  // squeezed drawing and the labelled toss axis.
  bool Squeezed() const { return axis_ != TossAxis::RealSize; }

  // The column of pixels where toss k lies, 1 ≤ k ≤ N (any k ≥ 0 for RealSize).
  std::int64_t X(std::int64_t k) const;
  // The tosses that lie on `column`, within 1 .. N; empty between two tosses and outside the
  // axis. For RealSize, toss k on column 10·k and nothing between.
  TossRange TossesAt(std::int64_t column) const;
  // The tosses that lie on the columns left .. right − 1 (a clip's), within 1 .. N.
  TossRange TossesIn(std::int64_t left, std::int64_t right) const;
  // The first toss that lies on `column` or right of it; N + 1 when none does.
  std::int64_t FirstTossFrom(std::int64_t column) const;

  // The same positions continuously, for keeping a place in view across a zoom: the abscissa
  // of a (fractional) toss, and the toss at an abscissa, clamped to the axis' ends.
  double XAt(double toss) const;
  double TossAt(double x) const;

 private:
  TossScale(TossAxis axis, std::int32_t tosses, std::int64_t width);

  TossAxis axis_ = TossAxis::RealSize;
  std::int32_t tosses_ = 0;
  std::int64_t width_ = 0;
  // Pixels between toss 1 and toss N, and on the logarithmic axis pixels per tenfold.
  std::int64_t span_ = 0;
  double perDecade_ = 0;
};

}  // namespace chart
