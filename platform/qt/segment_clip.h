#pragma once

#include <QLineF>
#include <QRect>

namespace platform::qt {

// Keeps a segment's coordinates within what the rasteriser handles exactly. A segment whose
// ends both lie near `reach` is left untouched, so that its pixels are those of the
// segment as given; a longer one is cut to the part inside `reach`. Returns false when
// nothing of it lies inside.
bool ClipSegmentToReach(QLineF& line, const QRect& reach);

}  // namespace platform::qt
