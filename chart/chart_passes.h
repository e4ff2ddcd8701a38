#pragma once

#include <cstdint>
#include <limits>

#include "chart/view_choice.h"
#include "experiment/run_state.h"
#include "platform/view/surface.h"
#include "platform/view/text_field.h"

namespace chart {

// The three ways the window draws the chart. Each reads the tosses count typed in `countField`,
// sizes the chart area (10 pixels per toss at the real size; as the view the user chose, for
// the end-of-run and repaint passes), stores in the run state what the window keeps of the
// chart (`milieu`; the repaint also `nombre_lancers` and `largeur`), at the same moments in
// every view, then draws the chart (DrawChart) over whatever the area shows.

// How the window sees the chart when it asks for a pass: the view the user chose, the width
// of the chart's visible part, and whether a run is under way. The default is the real size.
struct ViewInWindow {
  ChartViewChoice choice;
  std::int64_t visibleWidth = 0;
  // While a run goes on, a squeezed view's repaint draws the curves up to its latest toss (the
  // axis stays that of the count asked for): the funnel fills from the left, frame after
  // frame. Once it is over, and in the end-of-run pass whatever this says, they go on to the
  // count, a stopped run's tail lying on the bottom axis.
  bool runUnderWay = false;
  // The latest toss a live view's repaint draws while the run goes on: the latest whose columns
  // the window has asked to have drawn (LiveColumns). The record may hold later ones, made since;
  // their columns are drawn when the window asks for them, so that what a frame shows is the
  // chart whole at one toss.
  std::int32_t latestToss = std::numeric_limits<std::int32_t>::max();
};

// At the window's creation: the frame and twenty flat curves over 100 tosses.
void CreationPass(experiment::RunState& state, const platform::TTextField& countField,
                  platform::TSurface& area);

// When a run ends: the frame, the twenty coin curves and the two red interval curves over the
// run's tosses count.
void EndOfRunPass(experiment::RunState& state, const platform::TTextField& countField,
                  platform::TSurface& area, const ViewInWindow& view = {});

// Whenever the window repaints the chart: the frame, the curves and interval curves, and the
// grid over everything. Stores the count it reads as the tosses count. At the real size the
// curves are drawn once coin 1 has shown PILE by its tenth toss; in a squeezed view as soon as
// a toss is made, so that the funnel is seen from its first toss.
void RepaintPass(experiment::RunState& state, const platform::TTextField& countField,
                 platform::TSurface& area, const ViewInWindow& view = {});

// The toss axis of the chart the last repaint drew, after it stored `nombre_lancers` and
// `largeur`: for reading the tosses under the pointer.
TossScale ShownScale(const experiment::RunState& state, const ChartViewChoice& choice);

// The part of a squeezed view's chart that changes while a run goes on from toss `from` to toss
// `to` (from 0, its start): the columns from toss `from`'s to toss `to`'s, with a curve's pen on
// either side, all the chart's height. The axis being that of the count asked for, the repaint
// draws everything else as it was.
platform::TRect LiveColumns(const TossScale& scale, std::int32_t from, std::int32_t to, std::int64_t height);

// Whether the repaint draws the curves: coin 1's entry for its tenth toss is not zero, that
// is, coin 1 fell on PILE at least once in its first ten tosses. For a run of fewer tosses,
// its last stored toss stands in for the tenth.
bool CurvesShownOnRepaint(const experiment::RunState& state);

}  // namespace chart
