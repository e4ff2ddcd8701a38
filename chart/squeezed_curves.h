#pragma once

#include <cstdint>

#include "chart/toss_scale.h"
#include "experiment/run_state.h"
#include "platform/view/canvas.h"

namespace chart {

// The run's curves on a squeezed toss axis, through tosses 1 .. `points` (no further than
// the axis' last toss and the series' entries), over the part of the chart that meets the
// canvas's clip: the twenty black coin curves, then, with `withInterval`, the two red bounds,
// in the curves' pen. Each column of pixels that holds tosses shows, per curve, a vertical
// stroke from its lowest to its highest entry over them (experiment::SpansOver), joined from
// the previous column's last toss to its first toss, as the segments between consecutive tosses
// join them; the pixels are those of drawing every segment at the scale's abscissas.
void SqueezedCurvesStep(platform::TCanvas& canvas, const experiment::RunState& run, const TossScale& scale,
                        std::int32_t points, bool withInterval, std::int64_t H);

}  // namespace chart
