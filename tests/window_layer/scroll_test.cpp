// The client area's scrolling, kept by the window in 64-bit pixels, and how a home's scroll bar
// stands for it: every part of a chart of billions of pixels can be scrolled into view.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "platform/window/application.h"
#include "platform/window/button.h"
#include "platform/window/form.h"
#include "platform/window/label.h"
#include "platform/window/paint_box.h"
#include "platform/window/scroll_bar_scale.h"
#include "tests/support/recording_home.h"

namespace {

using platform::Application;
using platform::ScrollBarScale;
using platform::TRect;
using test_support::RecordingHome;

// --- The scroll bar's scale -----------------------------------------------------------------

struct ScaleCase {
  const char* name;
  std::int64_t range;
  int barMost;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
  *out << "range " << c.range << " on a bar ending at " << c.barMost;
}

class ScrollBarScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScrollBarScaleTest, BothEndsMeetAndEveryBarValueGoesThereAndBack) {
  const ScaleCase& c = GetParam();
  const ScrollBarScale scale(c.range, c.barMost);
  const std::int64_t range = std::max<std::int64_t>(c.range, 0);
  EXPECT_EQ(scale.Maximum(), std::min<std::int64_t>(range, c.barMost));
  EXPECT_EQ(scale.Scaled(), range > c.barMost);
  EXPECT_EQ(scale.ToBar(0), 0);
  EXPECT_EQ(scale.ToPosition(0), 0);
  EXPECT_EQ(scale.ToBar(range), scale.Maximum());
  EXPECT_EQ(scale.ToPosition(scale.Maximum()), range);
  // Beyond either end, the ends.
  EXPECT_EQ(scale.ToBar(-5), 0);
  EXPECT_EQ(scale.ToBar(range + 5), scale.Maximum());
  EXPECT_EQ(scale.ToPosition(-5), 0);
  EXPECT_EQ(scale.ToPosition(std::numeric_limits<int>::max()), range);

  // Bar values spread over the bar, its ends and their neighbours included.
  const std::int64_t most = scale.Maximum();
  const std::int64_t step = std::max<std::int64_t>(most / 997, 1);
  std::int64_t previous = -1;
  for (std::int64_t v = 0; v <= most; v = (v + step <= most || v == most) ? v + step : most) {
    const std::int64_t position = scale.ToPosition(static_cast<int>(v));
    EXPECT_EQ(scale.ToBar(position), v) << "bar value " << v;
    EXPECT_GT(position, previous) << "bar value " << v;
    // The nearest pixel to where the value stands.
    const double exact = most == 0 ? 0 : static_cast<double>(v) * static_cast<double>(range) / most;
    EXPECT_LE(std::abs(static_cast<double>(position) - exact), 0.5 + 1e-6 * exact) << "bar value " << v;
    previous = position;
    if (v == most) break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ScrollBarScaleTest,
    testing::Values(ScaleCase{"Nothing", 0, 1000}, ScaleCase{"Negative", -20, 1000},
                    ScaleCase{"FitsOneToOne", 1000, 16'777'215}, ScaleCase{"JustFits", 16'777'215, 16'777'215},
                    ScaleCase{"OnePixelTooMany", 16'777'216, 16'777'215},
                    ScaleCase{"WidestChartOnThePage", 5'368'709'100 + 13 - 800, 16'777'215 - 800},
                    ScaleCase{"WidestChartOnTheDesktop", 5'368'709'100 + 13 - 800,
                              std::numeric_limits<int>::max()},
                    ScaleCase{"LargestExtent", platform::kMaxControlExtent, std::numeric_limits<int>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

// A scaled bar moves the view by less than a view's width a step: no part is out of reach.
TEST(ScrollBarScale, AStepOfTheBarMovesTheWidestChartByAFewPixels) {
  const ScrollBarScale desktop(5'368'709'100 + 13 - 800, std::numeric_limits<int>::max());
  EXPECT_LE(desktop.ToPosition(1'000'001) - desktop.ToPosition(1'000'000), 3);
  const ScrollBarScale page(5'368'709'100 + 13 - 800, 16'777'215 - 800);
  EXPECT_LE(page.ToPosition(1'000'001) - page.ToPosition(1'000'000), 321);
}

// --- The window's content and view ----------------------------------------------------------

class ClientScroll : public ::testing::Test {
 protected:
  void SetUp() override {
    label = form.CreateControl<platform::TLabel>("Label1");
    label->SetBounds(10, 20, 100, 16);
    box = form.CreateControl<platform::TPaintBox>("BoiteDessin");
    box->SetBounds(13, 253, 1010, 600);
    form.SetViewSize(800, 500);
  }

  RecordingHome& home = RecordingHome::Of(*Application);
  platform::TForm form;
  platform::TLabel* label = nullptr;
  platform::TPaintBox* box = nullptr;
};

TEST_F(ClientScroll, TheContentReachesTheRightMostAndTheLowestControlEdge) {
  EXPECT_EQ(form.ContentWidth(), 13 + 1010);
  EXPECT_EQ(form.ContentHeight(), 253 + 600);
  box->SetWidth(5'368'709'100);
  EXPECT_EQ(form.ContentWidth(), 13 + 5'368'709'100);
  EXPECT_EQ(home.Shown(form).contentWidth, 13 + 5'368'709'100);
  // An empty box still reaches its own place.
  box->SetBounds(13, 253, 0, 0);
  EXPECT_EQ(form.ContentWidth(), 10 + 100);
  EXPECT_EQ(form.ContentHeight(), 253);
}

TEST_F(ClientScroll, TheViewStaysWithinTheContent) {
  box->SetWidth(5'368'709'100);
  form.ScrollTo(4'000'000'000, 100);
  EXPECT_EQ(form.View(), (TRect{4'000'000'000, 100, 4'000'000'800, 600}));
  EXPECT_EQ(home.Shown(form).view, form.View());
  form.ScrollTo(std::int64_t{1} << 50, -7);
  EXPECT_EQ(form.View(), (TRect{5'368'709'113 - 800, 0, 5'368'709'113, 500}));
  // A wider view, then a narrower chart, pull the view back within the content.
  form.SetViewSize(1000, 900);
  EXPECT_EQ(form.View(), (TRect{5'368'709'113 - 1000, 0, 5'368'709'113, 900}));
  box->SetWidth(2000);
  EXPECT_EQ(form.View(), (TRect{2013 - 1000, 0, 2013, 900}));
  EXPECT_EQ(home.Shown(form).view, form.View());
  // Content that fits in the view does not scroll.
  form.SetViewSize(3000, 900);
  EXPECT_EQ(form.ScrollPosition(), (platform::TPoint{0, 0}));
}

// The part of a control in view, in the control's own pixels.
TEST_F(ClientScroll, AControlSeesThePartOfItInView) {
  EXPECT_EQ(box->VisiblePart(), (TRect{0, 0, 800 - 13, 500 - 253}));
  EXPECT_EQ(label->VisiblePart(), (TRect{0, 0, 100, 16}));
  form.ScrollTo(100, 300);
  EXPECT_EQ(box->VisiblePart(), (TRect{100 - 13, 300 - 253, 900 - 13, 800 - 253}));
  EXPECT_EQ(label->VisiblePart(), TRect{});
  box->SetWidth(5'368'709'100);
  form.ScrollTo(5'368'709'113, 0);
  EXPECT_EQ(box->VisiblePart(), (TRect{5'368'709'100 - 800, 0, 5'368'709'100, 247}));
  // Placed relative to the view, the part in view fills it; the label lies far to its left.
  EXPECT_EQ(box->ToView(box->VisiblePart()), (TRect{0, 253, 800, 500}));
  EXPECT_EQ(label->ToView({0, 0, 100, 16}), (TRect{10 - 5'368'708'313, 20, 110 - 5'368'708'313, 36}));
}

// The control the keyboard moves to comes into view, the view moving as little as it must.
TEST_F(ClientScroll, AControlScrolledIntoViewMovesTheViewAsLittleAsItMust) {
  box->SetWidth(5'368'709'100);
  form.ScrollTo(5'368'709'113, 300);
  form.ScrollIntoView(*label);
  EXPECT_EQ(form.ScrollPosition(), (platform::TPoint{10, 20}));
  form.ScrollTo(0, 0);
  auto* far = form.CreateControl<platform::TLabel>("Far");
  far->SetBounds(1500, 700, 100, 16);
  form.ScrollIntoView(*far);
  EXPECT_EQ(form.ScrollPosition(), (platform::TPoint{1600 - 800, 716 - 500}));
  form.ScrollIntoView(*far);  // already in view
  EXPECT_EQ(form.ScrollPosition(), (platform::TPoint{1600 - 800, 716 - 500}));
  // Larger than the view: its beginning.
  form.ScrollIntoView(*box);
  EXPECT_EQ(form.ScrollPosition(), (platform::TPoint{13, 253}));
}

// A window's two bars: each axis's range is the content less the view, on a bar ending where the
// home's limit less the view does; positions and bar values go there and back.
TEST_F(ClientScroll, TheWindowsBarsStandForItsContentLessItsView) {
  const platform::ScrollBars fitting = platform::ScrollBarsOf(form, 16'777'215);
  EXPECT_FALSE(fitting.x.Scaled());
  EXPECT_EQ(fitting.x.Maximum(), 1023 - 800);
  EXPECT_EQ(fitting.y.Maximum(), 853 - 500);
  EXPECT_EQ(fitting.ToBars({100, 300}), (platform::TPoint{100, 300}));

  box->SetWidth(5'368'709'100);
  form.ScrollTo(5'368'709'113, 300);
  const platform::ScrollBars page = platform::ScrollBarsOf(form, 16'777'215);
  EXPECT_TRUE(page.x.Scaled());
  EXPECT_EQ(page.x.Maximum(), 16'777'215 - 800);
  const platform::TPoint bars = page.ToBars(form.ScrollPosition());
  EXPECT_EQ(bars, (platform::TPoint{16'777'215 - 800, 300}));
  EXPECT_EQ(page.ToPosition(bars), form.ScrollPosition());
  // A bar value past the bar's end (a browser rounding up) stands for the end.
  EXPECT_EQ(page.ToPosition({16'777'215, 300}), form.ScrollPosition());
}

// A repaint draws only the part in view: at the far end of the widest chart, the box's canvas
// is clipped to its last 800 columns.
TEST_F(ClientScroll, ARepaintIsClippedToThePartInView) {
  box->SetWidth(5'368'709'100);
  form.ScrollTo(5'368'709'113, 0);
  TRect clip;
  box->OnPaint = [&](platform::TObject*) { clip = box->Canvas().ClipRect(); };
  box->Refresh();
  EXPECT_EQ(clip, (TRect{5'368'709'100 - 800, 0, 5'368'709'100, 247}));
}

}  // namespace

// --- A control kept in view -------------------------------------------------------------------

// Buttons over a chart's top-right corner stay there, however far the client area scrolls, and
// never widen the content the bars scroll over.
TEST_F(ClientScroll, AControlKeptInViewStaysOverTheRightEndOfItsHostsPartInView) {
  auto* button = form.CreateControl<platform::TButton>("Zoom");
  button->SetBounds(0, 226, 80, 22);
  button->KeepInView(*box, 4);
  EXPECT_EQ(form.ContentWidth(), 13 + 1010);  // the button adds nothing

  struct Case {
    std::int64_t boxWidth;
    std::int64_t scrollX;
    std::int64_t left;  // where the button stands in the content
  };
  // The view is 800 wide. A box wider than the view: the view's right edge; a box ending inside
  // the view: the box's right edge; a box too narrow for the button: the view's left edge.
  for (const Case& c : {Case{1010, 0, 800 - 4 - 80}, Case{5'368'709'100, 4'000'000'000, 4'000'000'800 - 4 - 80},
                        Case{5'368'709'100, 5'368'709'113, 5'368'709'113 - 4 - 80}, Case{500, 0, 513 - 4 - 80},
                        Case{30, 0, 0}}) {
    box->SetWidth(c.boxWidth);
    form.ScrollTo(c.scrollX, 100);
    SCOPED_TRACE(testing::Message() << "box " << c.boxWidth << ", view at " << c.scrollX);
    EXPECT_EQ(button->Bounds(), (TRect{c.left, 226, c.left + 80, 248}));
    // What the screen shows follows, and the part in view is the whole button.
    EXPECT_EQ(home.Shown(*button).left, c.left);
    EXPECT_EQ(button->ToView({0, 0, 80, 22}).Left, c.left - form.ScrollPosition().X);
    EXPECT_EQ(button->VisiblePart(), (TRect{0, 0, 80, 22}));
  }
  // The keyboard moving to it scrolls nothing sideways.
  box->SetWidth(5'368'709'100);
  form.ScrollTo(3'000'000'000, 0);
  form.ScrollIntoView(*button);
  EXPECT_EQ(form.ScrollPosition().X, 3'000'000'000);
}

// A host the keyboard moves to is seen with the rows of the controls kept in view over it: the
// buttons above a chart taller than the view stay in sight, and the view starts no lower than
// they do. Without them, the chart's top.
TEST_F(ClientScroll, AHostScrolledIntoViewBringsTheControlsKeptOverItWithIt) {
  box->SetWidth(5'368'709'100);
  form.ScrollTo(2'000'000'000, 353);
  form.ScrollIntoView(*box);
  EXPECT_EQ(form.ScrollPosition(), (platform::TPoint{13, 253}));
  auto* button = form.CreateControl<platform::TButton>("Zoom");
  button->SetBounds(0, 226, 80, 22);
  button->KeepInView(*box, 4);
  form.ScrollTo(2'000'000'000, 353);
  form.ScrollIntoView(*box);
  EXPECT_EQ(form.ScrollPosition(), (platform::TPoint{13, 226}));
  EXPECT_EQ(button->VisiblePart(), (TRect{0, 0, 80, 22}));
  // From above, the same: the buttons' row at the view's top, then as much of the box as fits.
  form.ScrollTo(0, 0);
  form.ScrollIntoView(*box);
  EXPECT_EQ(form.ScrollPosition(), (platform::TPoint{13, 226}));
}
