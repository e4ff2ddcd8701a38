#include "platform/web/web_paint_box.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/view/picture_canvas.h"
#include "platform/web/page_menu.h"
#include "platform/web/web_form.h"
#include "platform/web/web_application.h"

namespace platform {

namespace web {

// The canvas of a paint box: it draws on the box's picture, clipped to the area being painted
// during a repaint, or else to the part in view.
class WebPaintBox::PageCanvas : public PictureCanvas {
 public:
  explicit PageCanvas(WebPaintBox& box) : PictureCanvas(box.visible_), box_(box) {}

  using PictureCanvas::BeginPaint;
  using PictureCanvas::EndPaint;

 protected:
  void FollowView() const override { box_.Follow(); }

  void DoLine(TPoint from, TPoint to) override {
    if (!Ready()) return;
    const DeviceMapping& m = box_.mapping_;
    const TColor colour = Pen().Color();
    if (Pen().Width() <= 1) {
      const std::int64_t x0 = m.PixelX(from.X), y0 = m.PixelY(from.Y);
      const std::int64_t x1 = m.PixelX(to.X), y1 = m.PixelY(to.Y);
      box_.picture_.ThinLine(x0, y0, x1, y1, colour);
      Touched(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1);
      return;
    }
    const double width = Pen().Width() * m.ratio;
    const double x0 = m.X(from.X), y0 = m.Y(from.Y), x1 = m.X(to.X), y1 = m.Y(to.Y);
    box_.picture_.WideLine(x0, y0, x1, y1, width, colour);
    const double reach = width / 2 + 1;
    Touched(std::floor(std::min(x0, x1) - reach), std::floor(std::min(y0, y1) - reach),
            std::ceil(std::max(x0, x1) + reach), std::ceil(std::max(y0, y1) + reach));
  }

  // The cell, in the box's font on the box's colour, is drawn by the page and copied onto the
  // picture. Every repaint writes the same few texts: their cells are drawn once.
  void DoTextOut(TPoint at, const std::string& text) override {
    if (!Ready()) return;
    const TFont& font = box_.box_.Font();
    const PageTextMetrics metrics = MeasureInPage(font, text);
    const TRect cell = box_.mapping_.ToDevice({at.X, at.Y, at.X + metrics.Width, at.Y + metrics.Height});
    if (Intersect(cell, {0, 0, box_.picture_.Width(), box_.picture_.Height()}).IsEmpty()) return;
    const auto width = static_cast<int>(cell.Right - cell.Left);
    const auto height = static_cast<int>(cell.Bottom - cell.Top);
    const CellKey key{CssFont(font), text, font.Color, box_.box_.Color(), box_.mapping_.ratio, width, height};
    auto found = cells_.find(key);
    if (found == cells_.end()) {
      if (cells_.size() >= kCellsKept) cells_.clear();
      std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
      quildra_window_draw_text_cell(key.font.c_str(), text.c_str(), key.colour, key.background,
                                    metrics.Ascent, key.ratio, pixels.data(), width, height);
      found = cells_.emplace(key, std::move(pixels)).first;
    }
    box_.picture_.Blit(found->second.data(), cell);
    box_.Changed(cell);
  }

 private:
  // Outside a repaint, the picture first follows the view. False when nothing of the box is in
  // view.
  bool Ready() {
    if (!Painting()) box_.Follow();
    return box_.picture_.Width() > 0 && box_.picture_.Height() > 0;
  }

  // The device pixels from (left, top) to (right, bottom) may have changed.
  void Touched(double left, double top, double right, double bottom) {
    const auto within = [](double value, int most) {
      return static_cast<int>(std::clamp(value, 0.0, 1.0 * most));
    };
    const int width = box_.picture_.Width();
    const int height = box_.picture_.Height();
    box_.Changed({within(left, width), within(top, height), within(right, width), within(bottom, height)});
  }

  // A text's cell as drawn: what it depends on.
  struct CellKey {
    std::string font;
    std::string text;
    TColor colour;
    TColor background;
    double ratio;
    int width;
    int height;
    bool operator<(const CellKey& other) const {
      return std::tie(font, text, colour, background, ratio, width, height) <
             std::tie(other.font, other.text, other.colour, other.background, other.ratio, other.width,
                      other.height);
    }
  };
  static constexpr std::size_t kCellsKept = 64;

  WebPaintBox& box_;
  std::map<CellKey, std::vector<std::uint32_t>> cells_;
};

WebPaintBox::WebPaintBox(WebApplication& application, TPaintBox& box)
    : WebControl(application, box, ElementKind::kPaintBox), box_(box), canvas_(std::make_unique<PageCanvas>(*this)) {
  quildra_menu_watch(Element());
}

WebPaintBox::~WebPaintBox() = default;

TCanvas& WebPaintBox::Canvas() {
  return *canvas_;
}

// A new size makes the whole box be drawn afresh by OnPaint.
void WebPaintBox::BoundsChanged() {
  WebControl::BoundsChanged();
  if (visible_.FollowSize(box_.Width(), box_.Height())) application_.RequestPaint(box_.Name());
}

void WebPaintBox::Repaint() {
  Follow();
  visible_.MakeStale();
  PaintStale();
}

void WebPaintBox::ViewChanged() {
  Follow();
  PaintStale();
}

void WebPaintBox::PaintRequested() {
  Follow();
  PaintStale();
}

void WebPaintBox::AccessibleDescriptionChanged(bool announce) {
  quildra_window_set_description(Element(), box_.AccessibleDescription().c_str(), announce ? 1 : 0);
}

// The pointer's point on the element is a point of the box, from where the element stands.
void WebPaintBox::HintRequested(int x, int y) {
  const std::string hint = box_.HintAt(element_.Left + x, element_.Top + y);
  quildra_window_show_hint(Element(), hint.c_str(), x, y);
}

TRect WebPaintBox::ElementPart() const {
  if (box_.Width() <= kLargestElement && box_.Height() <= kLargestElement) {
    return {0, 0, box_.Width(), box_.Height()};
  }
  return box_.VisiblePart();
}

// The part still in view keeps its pixels when they fall on whole device pixels of the new
// picture; the rest is stale, and a paint request has OnPaint draw it.
void WebPaintBox::Follow() {
  const double ratio = WebFormOf(box_.Owner()).PixelRatio();
  const TRect now = box_.VisiblePart();
  const auto move = visible_.Follow(now, ratio);
  if (!move) return;

  Raster next;
  if (move->kept.IsEmpty()) {
    next.Reset(move->width, move->height, box_.Color());
  } else {
    next.Reset(move->width, move->height, box_.Color(), picture_,
               {std::llround(static_cast<double>(move->previous.Left - now.Left) * ratio),
                std::llround(static_cast<double>(move->previous.Top - now.Top) * ratio)});
  }
  picture_ = std::move(next);
  mapping_ = {{now.Left, now.Top}, ratio};
  placed_ = false;
  if (ElementPart() != element_) Schedule(kBounds);
  Schedule(kPicture);
  if (!visible_.Stale().empty()) application_.RequestPaint(box_.Name());
}

void WebPaintBox::PaintStale() {
  const std::vector<TRect> stale = visible_.Stale();
  if (stale.empty()) return;
  std::vector<TRect> device;
  TRect bounds;
  for (const TRect& part : stale) {
    device.push_back(mapping_.ToDevice(part));
    bounds = Union(bounds, part);
  }
  picture_.SetClip(device);
  for (const TRect& part : device) picture_.Fill(part, box_.Color());
  visible_.Painting();
  canvas_->BeginPaint(bounds);
  box_.Paint();
  canvas_->EndPaint();
  picture_.ClipToWhole();
  Changed(mapping_.ToDevice(bounds));
}

void WebPaintBox::Changed(const TRect& device) {
  changed_ = Union(changed_, Intersect(device, {0, 0, picture_.Width(), picture_.Height()}));
  Schedule(kPicture);
}

// The canvas stands over the part of the box the picture shows, wherever the element is.
void WebPaintBox::Show(unsigned what) {
  if (what & kBounds) {
    const TRect part = ElementPart();
    if (part.Left != element_.Left || part.Top != element_.Top) {
      placed_ = false;
      what |= kPicture;
    }
    element_ = part;
    PlaceElement({box_.Left() + part.Left, box_.Top() + part.Top, box_.Left() + part.Right,
                  box_.Top() + part.Bottom});
  }
  if (!(what & kPicture)) return;
  if (!placed_) {
    quildra_window_place_canvas(Element(), static_cast<int>(visible_.Area().Left - element_.Left),
                                static_cast<int>(visible_.Area().Top - element_.Top), picture_.Width(),
                                picture_.Height(), mapping_.ratio);
    placed_ = true;
    changed_ = {0, 0, picture_.Width(), picture_.Height()};
  }
  if (changed_.IsEmpty()) return;
  quildra_window_put_pixels(Element(), picture_.Pixels(), picture_.Width(), picture_.Height(), changed_.Left,
                            changed_.Top, changed_.Right - changed_.Left, changed_.Bottom - changed_.Top);
  changed_ = {};
}

std::unique_ptr<PaintBoxPeer> WebApplication::CreatePaintBoxPeer(TPaintBox& box) {
  return std::make_unique<WebPaintBox>(*this, box);
}

}  // namespace web

}  // namespace platform
