#pragma once

#include <cstdint>

#include "chart/chart_steps.h"
#include "experiment/run_state.h"
#include "platform/view/canvas.h"

namespace chart {

// What a drawing of the chart shows.
enum class ChartMode {
  Creation,           // the frame and the twenty coin curves
  EndOfRun,           // the frame, the coin curves and the two red interval curves
  Repaint,            // the frame and the grid
  RepaintWithCurves,  // the frame, the coin and interval curves, and the grid over them
};

// A view of the chart: its size in pixels (the grid reaching across its width), the tosses
// each curve goes through and what is shown. Toss k lies at x = 10·k, ordinate v at y = H - v.
struct ChartView {
  Extent extent;
  std::int32_t points = 0;
  ChartMode mode = ChartMode::Repaint;
};

// Draws the chart of what the run recorded, as `view` shows it, on any canvas: the part that
// meets the canvas's clip rectangle, at the canvas's own resolution. Reads the run's series
// only: what the passes store in the run state is theirs (chart_passes.h).
void DrawChart(const experiment::RunState& run, const ChartView& view, platform::TCanvas& canvas);

}  // namespace chart
