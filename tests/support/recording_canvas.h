#pragma once

#include <string>
#include <vector>

#include "platform/view/canvas.h"
#include "platform/view/color.h"

namespace test_support {

// A line drawn on a RecordingCanvas, with the pen it was drawn with.
struct Segment {
  platform::TPoint from;
  platform::TPoint to;
  platform::TColor colour = platform::clBlack;
  int width = 1;
  friend bool operator==(const Segment&, const Segment&) = default;
};

// "#rrggbb", lowercase.
std::string ColourText(platform::TColor colour);

// A canvas that draws nothing and records every operation, in order, as a readable entry:
//   "pen color #rrggbb"   the pen's colour was set to a new value
//   "pen width 3"         the pen's width was set to a new value
//   "pen unchanged #rrggbb width 3"   a pen setter gave the value the pen already had
//   "move x y", "line x y" (the end point), "text x y <text>"
// The pen is compared with its state at the previous pen entry: each setter changes one
// value, so a change tells which setter ran.
class RecordingCanvas : public platform::TCanvas {
 public:
  static constexpr std::int64_t kHugeExtent = std::int64_t{1} << 40;

  RecordingCanvas();

  const std::vector<std::string>& Ops() const { return ops_; }
  const std::vector<Segment>& Segments() const { return segments_; }
  // Forgets what was recorded; the pen, its position and the clip rectangle stay.
  void Clear();

  // By default the clip rectangle covers ±2^40 in both directions.
  void SetClipRect(platform::TRect clip) { clip_ = clip; }
  platform::TRect ClipRect() const override { return clip_; }

 protected:
  void PenChanged() override;
  void DoMoveTo(platform::TPoint to) override;
  void DoLine(platform::TPoint from, platform::TPoint to) override;
  void DoTextOut(platform::TPoint at, const std::string& text) override;

 private:
  std::vector<std::string> ops_;
  std::vector<Segment> segments_;
  platform::TRect clip_{-kHugeExtent, -kHugeExtent, kHugeExtent, kHugeExtent};
  platform::TColor recordedColour_;
  int recordedWidth_;
};

}  // namespace test_support
