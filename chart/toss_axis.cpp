/*
 * Places the tick marks and number labels of a squeezed toss axis, linear or logarithmic, and
 * draws them with the repeated axis title inside the canvas's clip. Label widths are estimated
 * from digit counts, and the chosen step is the smallest 1-2-5 step whose ticks lie at least one
 * widest label apart. TicksIn yields nothing at the real size. TossAxisStep calls it twice: once
 * for the ticks in the clip, and once widened to the left for labels reaching into it.
 */
#include "chart/toss_axis.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace chart {

namespace {

// What a label takes in the window's font (19 pixels high): a digit about 11 pixels, a
// no-break space about 6; the title about 170.
constexpr std::int64_t kDigitWidth = 11;
constexpr std::int64_t kSeparatorWidth = 6;
constexpr std::int64_t kLabelGap = 12;
constexpr std::int64_t kTitleWidth = 170;
constexpr std::int64_t kTitleX = 10;

constexpr char kNoBreakSpace[] = "\xC2\xA0";

std::int64_t DigitsOf(std::int64_t n) {
  std::int64_t digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

std::int64_t LabelWidth(std::int64_t tosses) {
  const std::int64_t digits = DigitsOf(tosses);
  // For example, 1000 has 4 digits and one separator, so 4·11 + 6 = 50 pixels.
  return digits * kDigitWidth + (digits - 1) / 3 * kSeparatorWidth;
}

// The room from one labelled tick to the next that the axis' widest label needs.
std::int64_t LabelSpacing(const TossScale& scale) {
  return kLabelOffset + LabelWidth(scale.Tosses()) + kLabelGap;
}

bool LabelFits(const TossScale& scale, std::int64_t toss, std::int64_t x) {
  // A label fits when it starts at or after kFirstLabelX and ends within the chart's width.
  return x + kLabelOffset >= kFirstLabelX && x + kLabelOffset + LabelWidth(toss) <= scale.Width();
}

// The steps 1, 2, 5, 10, 20, 50 … up to `largest`, in order, while `wanted` refuses them.
template <typename Wanted>
std::int64_t FirstStep(std::int64_t largest, Wanted wanted) {
  for (std::int64_t power = 1; power <= largest; power *= 10) {
    for (const std::int64_t m : {1, 2, 5}) {
      const std::int64_t step = m * power;
      // Returns 0 when every step up to `largest` is refused.
      if (step > largest) return 0;
      if (wanted(step)) return step;
    }
  }
  return 0;
}

void AddTick(std::vector<Tick>& ticks, const TossScale& scale, std::int64_t toss, bool labelled) {
  const std::int64_t x = scale.X(toss);
  if (x < kFirstLabelX) return;  // the « 0% » text's place
  ticks.push_back({toss, x, labelled && LabelFits(scale, toss, x)});
}

std::vector<Tick> LinearTicks(const TossScale& scale, TossRange tosses) {
  std::vector<Tick> ticks;
  const std::int64_t N = scale.Tosses();
  const std::int64_t span = scale.X(N) - scale.X(1);
  const std::int64_t spacing = LabelSpacing(scale);
  // step · span / (N − 1) ≥ spacing, in integers.
  const std::int64_t step =
      N < 2 ? 1 : FirstStep(N, [&](std::int64_t s) { return __int128{s} * span >= __int128{spacing} * (N - 1); });
  if (step == 0) return ticks;
  // Starts at the first multiple of step in range: first 450 with step 200 starts at 600.
  for (std::int64_t t = (tosses.first + step - 1) / step * step; t <= tosses.last; t += step) {
    AddTick(ticks, scale, t, true);
  }
  return ticks;
}

std::vector<Tick> LogarithmicTicks(const TossScale& scale, TossRange tosses) {
  std::vector<Tick> ticks;
  const std::int64_t N = scale.Tosses();
  const double perDecade = scale.XAt(10) - scale.XAt(1);
  const double spacing = static_cast<double>(LabelSpacing(scale));
  // One power of ten in `stride` labelled when the tenfolds are narrower than a label.
  const std::int64_t stride = perDecade <= 0 ? 0 : std::max<std::int64_t>(1, std::ceil(spacing / perDecade));
  std::int64_t power = 1;
  for (int e = 0; power <= tosses.last; ++e, power *= 10) {
    const std::int64_t top = std::min(power * 10, N);  // the decade's densest end
    if (power * 10 <= tosses.first) continue;
    const std::int64_t step = FirstStep(5 * power, [&](std::int64_t s) {
      // Two tosses s apart near `top` lie perDecade·log10(top / (top − s)) pixels apart, the
      // closest anywhere in that decade, so the step is tested there.
      return s < top && perDecade * std::log10(static_cast<double>(top) / static_cast<double>(top - s)) >= spacing;
    });
    // Each power of ten in range gets a tick, labelled only on the stride.
    if (power >= tosses.first) AddTick(ticks, scale, power, stride > 0 && e % stride == 0);
    if (step == 0) continue;
    const std::int64_t from = std::max<std::int64_t>(tosses.first, power + 1);
    // The next power is left to the next decade's pass, and nothing beyond N is ticked.
    const std::int64_t to = std::min<std::int64_t>({tosses.last, power * 10 - 1, N});
    for (std::int64_t t = (from + step - 1) / step * step; t <= to; t += step) AddTick(ticks, scale, t, true);
  }
  return ticks;
}

}  // namespace

std::string TossLabel(std::int64_t tosses) {
  const std::string digits = std::to_string(tosses);
  std::string label;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A no-break space goes before each group of three digits counted from the right: 1234567
    // gives "1 234 567".
    if (i > 0 && (digits.size() - i) % 3 == 0) label += kNoBreakSpace;
    label += digits[i];
  }
  return label;
}

std::vector<Tick> TicksIn(const TossScale& scale, std::int64_t left, std::int64_t right) {
  if (!scale.Squeezed()) return {};
  const TossRange tosses = scale.TossesIn(left, right);
  if (tosses.Empty()) return {};
  return scale.Axis() == TossAxis::Linear ? LinearTicks(scale, tosses) : LogarithmicTicks(scale, tosses);
}

void TossAxisStep(platform::TCanvas& canvas, const TossScale& scale, std::int64_t H) {
  const platform::TRect clip = canvas.ClipRect();
  canvas.Pen().SetColor(platform::clBlack);
  canvas.Pen().SetWidth(0);
  for (const Tick& tick : TicksIn(scale, clip.Left, clip.Right)) {
    canvas.MoveTo(tick.x, H - kTickLength - 2);
    canvas.LineTo(tick.x, H - 2);
  }
  const std::int64_t widestLabel = kLabelOffset + LabelWidth(scale.Tosses());
  for (const Tick& tick : TicksIn(scale, clip.Left - widestLabel, clip.Right)) {
    if (tick.labelled) canvas.TextOut(tick.x + kLabelOffset, H - kLabelRowAbove, TossLabel(tick.toss));
  }
  // This is the first title whose span could still reach clip.Left; titles before it would lie
  // wholly left of the clip.
  const std::int64_t firstTitle = std::max<std::int64_t>(0, (clip.Left - kTitleX - kTitleWidth) / kTitleSpacing);
  for (std::int64_t m = firstTitle;; ++m) {
    const std::int64_t x = kTitleX + m * kTitleSpacing;
    // Stops at the clip's right edge, or where a title would run past the chart.
    if (x >= clip.Right || x + kTitleWidth > scale.Width()) break;
    canvas.TextOut(x, H - kTitleRowAbove, kTossAxisTitle);
  }
}

}  // namespace chart
