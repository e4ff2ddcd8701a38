#pragma once

#include "experiment/run_state.h"
#include "platform/view/surface.h"
#include "platform/view/text_field.h"

namespace chart {

// The three ways the window draws the chart. Each reads the tosses count typed in `countField`,
// sizes the chart area 10 pixels per toss, stores in the run state what the window keeps of
// the chart (`milieu`; the repaint also `nombre_lancers` and `largeur`), then draws the chart
// (DrawChart) over whatever the area shows.

// At the window's creation: the frame and twenty flat curves over 100 tosses.
void CreationPass(experiment::RunState& state, const platform::TTextField& countField,
                  platform::TSurface& area);

// When a run ends: the frame, the twenty coin curves and the two red interval curves over the
// run's tosses count.
void EndOfRunPass(experiment::RunState& state, const platform::TTextField& countField,
                  platform::TSurface& area);

// Whenever the window repaints the chart: the frame, the curves and interval curves once
// coin 1 has shown PILE by its tenth toss, and the grid over everything. Stores the count
// it reads as the tosses count.
void RepaintPass(experiment::RunState& state, const platform::TTextField& countField,
                 platform::TSurface& area);

// Whether the repaint draws the curves: coin 1's entry for its tenth toss is not zero, that
// is, coin 1 fell on PILE at least once in its first ten tosses. For a run of fewer tosses,
// its last stored toss stands in for the tenth.
bool CurvesShownOnRepaint(const experiment::RunState& state);

}  // namespace chart
