// The canvas of a paint box that keeps a picture of its part in view, in either home: which texts
// it has the home measure, and which it has the home write.
#include "platform/view/picture_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::TPoint;
using platform::TRect;

// A home's canvas whose texts are 10 pixels a character wide and 16 high; it notes each text it
// is asked to measure and to write.
class NotingCanvas : public platform::PictureCanvas {
 public:
  explicit NotingCanvas(platform::BoxPicture& picture) : PictureCanvas(picture) {}

  using PictureCanvas::BeginPaint;
  using PictureCanvas::EndPaint;

  std::vector<std::string> measured;
  std::vector<std::string> written;

 protected:
  void FollowView() const override {}
  void Drawn(const TRect&) override {}
  TextCell MeasureCell(const std::string& text) override {
    measured.push_back(text);
    return {10 * static_cast<int>(text.size()), 16, 12};
  }
  void WriteCell(TPoint, const TextCell&, const std::string& text) override { written.push_back(text); }
};

struct TextCase {
  const char* what;
  TPoint at;
  const char* text;
  bool measured;
  bool written;
};

// Each text is written alone; says what was measured and written of it.
void ExpectEach(NotingCanvas& canvas, const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    canvas.measured.clear();
    canvas.written.clear();
    canvas.TextOut(c.at.X, c.at.Y, c.text);
    EXPECT_EQ(canvas.measured.size(), c.measured ? 1U : 0U);
    EXPECT_EQ(canvas.written.size(), c.written ? 1U : 0U);
  }
}

class PictureCanvasTexts : public testing::Test {
 protected:
  PictureCanvasTexts() { picture.Follow({0, 0, 300, 200}, 1, platform::clBtnFace); }

  platform::BoxPicture picture{platform::PixelOrder::RgbaBytes};
  NotingCanvas canvas{picture};
};

// A live frame paints a few columns: the texts that start past them are not even measured, and
// only those whose cells meet them are written.
TEST_F(PictureCanvasTexts, DuringARepaintMeasureOnlyWhatMayMeetThePaintedPartAndWriteWhatDoes) {
  canvas.BeginPaint({100, 50, 200, 150});
  ExpectEach(canvas, {
                         {"inside", {120, 60}, "50%", true, true},
                         {"across the left edge", {70, 60}, "100%", true, true},
                         {"ending on the left edge", {60, 60}, "100%", true, false},
                         {"left of it", {10, 60}, "100%", true, false},
                         {"across the top edge", {120, 40}, "0%", true, true},
                         {"ending on the top edge", {120, 34}, "0%", true, false},
                         {"starting on the right edge", {200, 60}, "50%", false, false},
                         {"right of it", {250, 60}, "Nombre de lancers", false, false},
                         {"starting on the bottom edge", {120, 150}, "0%", false, false},
                         {"far below and left of it", {-(std::int64_t{1} << 40), 1 << 30}, "0%", false, false},
                         {"empty", {120, 60}, "", true, false},
                     });
}

// Outside a repaint, drawing shows wherever the part in view is.
TEST_F(PictureCanvasTexts, OutsideARepaintTheClipIsThePartInView) {
  canvas.BeginPaint({100, 50, 200, 150});
  canvas.EndPaint();
  ExpectEach(canvas, {
                         {"left of the part painted last", {10, 60}, "100%", true, true},
                         {"at the right end of the part in view", {290, 190}, "0%", true, true},
                         {"past the part in view", {300, 60}, "50%", false, false},
                     });
}

}  // namespace
