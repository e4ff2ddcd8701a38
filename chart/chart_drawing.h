#pragma once

#include <cstdint>

#include "chart/chart_steps.h"
#include "chart/toss_scale.h"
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
// each curve goes through, what is shown and how the toss axis is laid across the width.
// Ordinate v lies at y = H - v; toss k at x = 10·k at the real size, at scale.X(k) otherwise.
struct ChartView {
  ChartView() = default;
  ChartView(Extent extent, std::int32_t points, ChartMode mode, TossScale scale = {})
      : extent(extent), points(points), mode(mode), scale(scale) {}

  Extent extent;
  std::int32_t points = 0;
  ChartMode mode = ChartMode::Repaint;
  TossScale scale;
};

// Draws the chart of what the run recorded, as `view` shows it, on any canvas: the part that
// meets the canvas's clip rectangle, at the canvas's own resolution. Reads the run's series
// only: what the passes store in the run state is theirs (chart_passes.h).
//
// On a squeezed axis (view.scale.Squeezed()) the picture is the real size's squeezed, nothing
// lost and nothing added: each column of pixels that holds several tosses shows, for each
// curve, a vertical stroke from its lowest to its highest entry over those tosses, joined to
// the next column's first toss as consecutive tosses are joined; a column between two tosses
// shows the segment that joins them. The toss axis carries labelled ticks at round numbers
// above the bottom axis, under the title « Nombre de lancers » (toss_axis.h).
void DrawChart(const experiment::RunState& run, const ChartView& view, platform::TCanvas& canvas);

}  // namespace chart
