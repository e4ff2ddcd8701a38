#include "platform/web/web_paint_box.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/view/picture_canvas.h"
#include "platform/web/page_boundary.h"
#include "platform/view/tip_place.h"
#include "platform/web/web_font.h"
#include "platform/web/web_form.h"
#include "platform/web/web_application.h"

namespace platform {

namespace web {

namespace {

// The value `map` keeps for `key`, made by `make` when it keeps none; a map that holds `kept`
// values already starts afresh.
template <class Map, class Make>
const typename Map::mapped_type& KeptOrMade(Map& map, typename Map::key_type key, std::size_t kept, Make make) {
  auto found = map.find(key);
  if (found != map.end()) return found->second;
  if (map.size() >= kept) map.clear();
  return map.emplace(std::move(key), make()).first->second;
}

}  // namespace

// The canvas of a paint box: the shared raster draws its lines on the box's picture, clipped to
// the area being painted during a repaint, or else to the part in view; the page writes the
// texts' cells.
class WebPaintBox::PageCanvas : public PictureCanvas {
 public:
  explicit PageCanvas(WebPaintBox& box) : PictureCanvas(box.picture_), box_(box) {}

  using PictureCanvas::BeginPaint;
  using PictureCanvas::EndPaint;

 protected:
  void FollowView() const override { box_.Follow(); }
  void Drawn(const TRect& device) override { box_.Changed(device); }

  // Every pass writes the same few texts, most of them outside the columns a live frame draws:
  // the page measures each once, and a text is then known to be outside without asking it.
  TextCell MeasureCell(const std::string& text) override {
    const TFont& font = box_.box_.Font();
    return KeptOrMade(extents_, {font.Name, font.Height, text}, kCellsKept, [&] {
      const PageTextMetrics metrics = MeasureInPage(font, text);
      return TextCell{metrics.Width, metrics.Height, metrics.Ascent};
    });
  }

  // The cell, in the box's font on the box's colour, is drawn by the page and copied onto the
  // picture. Every repaint writes the same few texts: their cells are drawn once.
  void WriteCell(TPoint at, const TextCell& size, const std::string& text) override {
    const TFont& font = box_.box_.Font();
    Raster& picture = box_.picture_.Pixels();
    const DeviceMapping& mapping = box_.picture_.Mapping();
    const TRect cell = mapping.ToDevice({at.X, at.Y, at.X + size.Width, at.Y + size.Height});
    if (Intersect(cell, {0, 0, picture.Width(), picture.Height()}).IsEmpty()) return;
    const auto width = static_cast<int>(cell.Right - cell.Left);
    const auto height = static_cast<int>(cell.Bottom - cell.Top);
    const CellKey key{CssFont(font), text, font.Color, box_.box_.Color(), mapping.ratio, width, height};
    const std::vector<std::uint32_t>& pixels = KeptOrMade(cells_, key, kCellsKept, [&] {
      std::vector<std::uint32_t> drawn(static_cast<std::size_t>(width) * height);
      quildra_window_draw_text_cell(key.font.c_str(), text.c_str(), key.colour, key.background, size.Ascent,
                                    key.ratio, drawn.data(), width, height);
      return drawn;
    });
    picture.Blit(pixels.data(), cell);
    box_.Changed(cell);
  }

 private:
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
  // A text's extent depends on its font's face and size only.
  using ExtentKey = std::tuple<std::string, int, std::string>;
  static constexpr std::size_t kCellsKept = 64;

  WebPaintBox& box_;
  std::map<ExtentKey, TextCell> extents_;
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
  if (picture_.Account().FollowSize(box_.Width(), box_.Height())) application_.RequestPaint(Element());
}

void WebPaintBox::Repaint() {
  Follow();
  picture_.Account().MakeStale();
  PaintStale();
}

const BoxPicture& WebPaintBox::ShownPicture() {
  Follow();
  PaintStale();
  return picture_;
}

void WebPaintBox::ViewChanged() {
  Follow();
  PaintStale(Whole::kInBands);
}

void WebPaintBox::PaintRequested() {
  Follow();
  PaintStale(Whole::kInBands);
}

void WebPaintBox::AccessibleDescriptionChanged(bool announce) {
  quildra_window_set_description(Element(), box_.AccessibleDescription().c_str(), announce ? 1 : 0);
}

// The pointer's point on the element is a point of the box, from where the element stands. The
// hint, in the box's font (the window's), stands whole inside the window's view.
void WebPaintBox::HintRequested(int x, int y) {
  const std::string hint = box_.HintAt(element_.Left + x, element_.Top + y);
  std::array<std::int32_t, 6> extent{};
  quildra_window_show_hint(Element(), hint.c_str(), CssFont(box_.Font()).c_str(), extent.data());
  if (hint.empty()) return;
  const TRect view{extent[2], extent[3], extent[4], extent[5]};
  const TRect place = TipPlace({x, y}, extent[0], extent[1], view);
  quildra_window_place_hint(Element(), static_cast<int>(place.Left), static_cast<int>(place.Top));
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
  const TRect now = box_.VisiblePart();
  if (!picture_.Follow(now, WebFormOf(box_.Owner()).PixelRatio(), box_.Color())) return;
  placed_ = false;
  if (ElementPart() != element_) Schedule(kBounds);
  Schedule(kPicture);
  if (!picture_.Account().Stale().empty()) application_.RequestPaint(Element());
}

void WebPaintBox::PaintStale(Whole whole) {
  std::int64_t rows = std::numeric_limits<std::int64_t>::max();
  if (whole == Whole::kInBands && picture_.HasPixels()) {
    const double rowPixels = picture_.Pixels().Width() * picture_.Mapping().ratio;
    rows = std::max<std::int64_t>(1, static_cast<std::int64_t>(static_cast<double>(kBandPixels) / rowPixels));
  }
  const TRect painted = picture_.PaintStale(
      box_.Color(),
      [this](const std::vector<TRect>&, const TRect& bounds) {
        canvas_->BeginPaint(bounds);
        box_.Paint();
        canvas_->EndPaint();
      },
      rows);
  if (!painted.IsEmpty()) Changed(painted);
  if (!picture_.Account().Stale().empty()) application_.RequestPaint(Element());
}

void WebPaintBox::Changed(const TRect& device) {
  const Raster& picture = picture_.Pixels();
  changed_ = Union(changed_, Intersect(device, {0, 0, picture.Width(), picture.Height()}));
  Schedule(kPicture);
}

void WebPaintBox::Invalidate(const TRect& part) {
  picture_.Account().Invalidate(part);
  Schedule(kRepaint);
}

// The canvas stands over the part of the box the picture shows, wherever the element is; it
// keeps its pixels, and only those that changed are put on it again.
void WebPaintBox::Show(unsigned what) {
  if (what & kRepaint) {
    Follow();
    PaintStale();
  }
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
  const Raster& picture = picture_.Pixels();
  if (!placed_) {
    const TRect& area = picture_.Account().Area();
    quildra_window_place_canvas(Element(), static_cast<int>(area.Left - element_.Left),
                                static_cast<int>(area.Top - element_.Top), picture.Width(), picture.Height(),
                                picture_.Mapping().ratio);
    placed_ = true;
    changed_ = {0, 0, picture.Width(), picture.Height()};
  }
  if (changed_.IsEmpty()) return;
  quildra_window_put_pixels(Element(), picture.Pixels(), picture.Width(), picture.Height(), changed_.Left,
                            changed_.Top, changed_.Right - changed_.Left, changed_.Bottom - changed_.Top);
  changed_ = {};
}

}  // namespace web

std::unique_ptr<PaintBoxPeer> MakePaintBoxPeer(ApplicationPeer& application, TPaintBox& box) {
  return std::make_unique<web::WebPaintBox>(web::WebApplicationOf(application), box);
}

}  // namespace platform
