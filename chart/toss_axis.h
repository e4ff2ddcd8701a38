#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/toss_scale.h"
#include "platform/view/canvas.h"

namespace chart {

// The toss axis of a squeezed view, read as a ruler: ticks on round numbers of tosses just
// above the bottom axis, labelled in the row of the « 0% » text, under the title « Nombre de
// lancers ». Everything lies inside the chart area (the curves' scale keeps its 600 pixels),
// in the band of 0 % to 8 % that the curves leave after their first tosses, and is drawn
// before the curves, as the frame's texts are, so that a curve passing there is never hidden.
// A canvas cannot measure a text: a label starts just right of its tick and is kept only
// where a label of the axis' largest number fits before the next labelled tick, right of the
// « 0% » text and inside the chart.

inline constexpr char kTossAxisTitle[] = "Nombre de lancers";

// Where the texts stand: the labels in the row of « 0% », the title in the row above, at the
// chart's left and again every kTitleSpacing pixels of a wider chart.
inline constexpr std::int64_t kLabelRowAbove = 25;  // y = H − 25
inline constexpr std::int64_t kTitleRowAbove = 47;  // y = H − 47
inline constexpr std::int64_t kTitleSpacing = 1000;
inline constexpr std::int64_t kTickLength = 8;      // from y = H − 10 to H − 2, above the axis' pen
inline constexpr std::int64_t kLabelOffset = 3;     // a label's left edge right of its tick
inline constexpr std::int64_t kFirstLabelX = 44;    // right of the « 0% » text

// A count of tosses as the axis writes it: groups of three digits apart by a no-break space
// (U+00A0), so that a label never breaks: "1", "1 000", "536 870 910".
std::string TossLabel(std::int64_t tosses);

struct Tick {
  std::int64_t toss = 0;
  std::int64_t x = 0;
  bool labelled = false;
  friend bool operator==(const Tick&, const Tick&) = default;
};

// The ticks whose column lies in left .. right − 1, in order: on the linear axis the
// multiples of a step of 1, 2 or 5 times a power of ten wide enough for the labels, all
// labelled; on the logarithmic axis the powers of ten (labelled, or one in two, one in three …
// when the tenfolds are narrow) and, in a tenfold wide enough, its multiples of a 1-2-5 step,
// labelled. Which ticks there are and which are labelled does not depend on left and right.
std::vector<Tick> TicksIn(const TossScale& scale, std::int64_t left, std::int64_t right);

// Draws the ticks, their labels and the titles that meet the canvas's clip, with the grid's
// thin black pen, the texts in the canvas's font.
void TossAxisStep(platform::TCanvas& canvas, const TossScale& scale, std::int64_t H);

}  // namespace chart
