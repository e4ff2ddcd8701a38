/*
 * Clips a line segment to a rectangle with the Liang-Barsky method. Segments whose ends both lie
 * within 2^15 of the rectangle are left alone, so ordinary segments keep their exact coordinates.
 */
#include "platform/qt/segment_clip.h"

#include <algorithm>

namespace platform::qt {

namespace {

// Segments whose ends stay within this distance of the visible area are drawn as given.
constexpr double kExactReach = 1 << 15;

bool Near(const QPointF& p, const QRectF& area) {
  return p.x() >= area.left() - kExactReach && p.x() <= area.right() + kExactReach &&
         p.y() >= area.top() - kExactReach && p.y() <= area.bottom() + kExactReach;
}

}  // namespace

bool ClipSegmentToReach(QLineF& line, const QRect& reach) {
  const QRectF area(reach);
  if (Near(line.p1(), area) && Near(line.p2(), area)) return true;

  // Liang-Barsky against the reach rectangle.
  const double dx = line.dx();
  const double dy = line.dy();
  double t0 = 0.0;
  double t1 = 1.0;
  // For each edge (left, right, top, bottom), the point at parameter t is on the inner side while
  // t·p ≤ q.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {line.x1() - area.left(), area.right() - line.x1(), line.y1() - area.top(),
                       area.bottom() - line.y1()};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge: it is wholly inside that edge, or wholly outside
    // when q is negative.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p means the line enters across this edge at t, so the start moves up. Example: x
    // from -10 to 10 against left 0 gives t0 = 0.5. A positive p means the line leaves here, so
    // the end moves down.
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const QPointF start = line.p1();
  // Both ends are recomputed from the original start, since t0 and t1 are fractions of the
  // original segment.
  line = QLineF(start.x() + t0 * dx, start.y() + t0 * dy, start.x() + t1 * dx, start.y() + t1 * dy);
  return true;
}

}  // namespace platform::qt
