#include "platform/web/web_form.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/view/rectangles.h"
#include "platform/web/page_window.h"
#include "platform/web/web_control.h"
#include "platform/web/web_paint_box.h"
#include "platform/web/web_application.h"
#include "platform/web/xpm.h"
#include "platform/window/control.h"
#include "platform/window/form.h"
#include "platform/window/scroll_bar_scale.h"

namespace platform {

namespace web {

WebForm& WebFormOf(const TForm& form) {
  return static_cast<WebForm&>(form.Peer());
}

namespace {

// The page's scrolling content is no larger than an element.
ScrollBars PageBarsOf(const TForm& form) {
  return ScrollBarsOf(form, kLargestElement);
}

}  // namespace

WebForm::WebForm(WebApplication& application, TForm& form)
    : application_(application),
      form_(form),
      handle_(quildra_window_create_form()) {
  application_.AddTarget(handle_, *this);
  application_.AddView(*this);
  AppearanceChanged();
}

WebForm::~WebForm() {
  application_.RemoveView(*this);
  application_.RemoveTarget(handle_);
  application_.Frames().Forget(*this);
  quildra_window_destroy_form(handle_);
}

void WebForm::CaptionChanged() {
  quildra_window_set_caption(handle_, form_.Caption().c_str());
}

void WebForm::BoundsChanged() {
  quildra_window_set_form_size(handle_, form_.Width(), form_.Height());
  viewKnown_ = false;
}

void WebForm::AppearanceChanged() {
  quildra_window_set_form_colour(handle_, form_.Color());
}

void WebForm::IconChanged() {
  const Image icon = DecodeXpm(form_.Icon());
  std::vector<std::uint8_t> bytes;
  bytes.reserve(icon.Pixels.size() * 4);
  for (const std::uint32_t argb : icon.Pixels) {
    for (const int shift : {16, 8, 0, 24}) bytes.push_back(static_cast<std::uint8_t>(argb >> shift));
  }
  quildra_window_set_icon(handle_, bytes.data(), icon.Width, icon.Height);
}

void WebForm::ControlAdded(TControl& control) {
  const int element = ElementOf(control);
  if (control.DrawnByWindow()) {
    quildra_window_insert_control(handle_, element, firstWindowedControl_);
  } else {
    quildra_window_insert_control(handle_, element, 0);
    if (!firstWindowedControl_) firstWindowedControl_ = element;
  }
}

// The page's scroll range follows at the next frame. When the program changed the content or
// moved the view, the page's scroll position follows too, and the paint boxes follow what the
// page then shows; when the page told the window its view, ReadView places the controls.
void WebForm::ScrollChanged() {
  if (!scrollPending_) {
    scrollPending_ = true;
    application_.Frames().AtNextFrame(*this);
  }
  if (readingView_) return;
  const TPoint bar = PageBarsOf(form_).ToBars(form_.ScrollPosition());
  if (bar != bar_) {
    bar_ = bar;
    barPending_ = true;
  }
  PlaceControls();
  viewKnown_ = false;
  for (const auto& control : form_.Controls()) {
    if (dynamic_cast<WebPaintBox*>(&control->Peer())) application_.RequestPaint(ElementOf(*control));
  }
}

// The window's view stands at the page's scroll position. Each control's element is placed
// again when the view moves in the page's scrolling content other than by the page's own
// scrolling: never while the content fits in the page.
void WebForm::PlaceControls() {
  const TPoint position = form_.ScrollPosition();
  const TPoint offset{bar_.X - position.X, bar_.Y - position.Y};
  if (offset == offset_) return;
  offset_ = offset;
  for (const auto& control : form_.Controls()) dynamic_cast<PageElement&>(control->Peer()).ViewMoved();
}

void WebForm::TabOrderChanged(const std::vector<TControl*>& order) {
  std::vector<std::int32_t> elements;
  for (const TControl* control : order) elements.push_back(ElementOf(*control));
  quildra_window_set_tab_order(handle_, elements.data(), static_cast<int>(elements.size()));
  firstTabStop_ = elements.empty() ? 0 : elements.front();
}

// As the window opens, the keyboard focus goes to the first tab stop, as if the user had
// pressed Tab: an edit field has its whole text selected. The paint boxes are then painted.
void WebForm::Show() {
  application_.ShowPending();
  quildra_window_show_form(handle_, 1);
  visible_ = true;
  viewKnown_ = false;
  if (firstTabStop_) quildra_window_focus(firstTabStop_, 1);
  for (const auto& control : form_.Controls()) {
    if (control->DrawnByWindow() && dynamic_cast<WebPaintBox*>(&control->Peer())) {
      application_.RequestPaint(ElementOf(*control));
    }
  }
}

void WebForm::Close() {
  if (!visible_ || !form_.CloseRequested()) return;
  quildra_window_show_form(handle_, 0);
  visible_ = false;
  viewKnown_ = false;
  form_.Closed();
}

// The page's scrolling content is the window's content less what its scroll bars stretch: the
// scroll range is the bars' and a view's size, the content itself while it fits. The page may
// round a scroll position it is given: the window reads it back.
void WebForm::ShowHeld() {
  if (!scrollPending_) return;
  scrollPending_ = false;
  const ScrollBars bars = PageBarsOf(form_);
  const TRect view = form_.View();
  const TPoint extent{std::min(view.Right - view.Left, form_.ContentWidth()) + bars.x.Maximum(),
                      std::min(view.Bottom - view.Top, form_.ContentHeight()) + bars.y.Maximum()};
  if (extent != extent_) {
    extent_ = extent;
    quildra_window_set_extent(handle_, static_cast<int>(extent.X), static_cast<int>(extent.Y));
    viewKnown_ = false;
  }
  if (barPending_) {
    barPending_ = false;
    quildra_window_scroll_to(handle_, static_cast<int>(bar_.X), static_cast<int>(bar_.Y));
    viewKnown_ = false;
  }
}

double WebForm::PixelRatio() {
  ReadView();
  return ratio_;
}

TRect WebForm::OnPage(const TRect& area) const {
  return WithinReach({area.Left + offset_.X, area.Top + offset_.Y, area.Right + offset_.X, area.Bottom + offset_.Y},
                     kLargestElement);
}

// The page's scroll position stands for the window's through the bars of the window's content
// and the view's new size. Past the bars' last value (the page may round a large position up),
// the window's view is at the end of its content, and the controls are placed from where the
// page is.
void WebForm::ReadView() {
  if (viewKnown_) return;
  // What the page lays out must be the latest state before it is read.
  application_.ShowPending();
  std::array<std::int32_t, 4> view{};
  ratio_ = quildra_window_view(handle_, view.data());
  viewKnown_ = true;
  bar_ = {view[0], view[1]};
  readingView_ = true;
  form_.SetViewSize(view[2], view[3]);
  const TPoint position = PageBarsOf(form_).ToPosition(bar_);
  form_.ScrollTo(position.X, position.Y);
  readingView_ = false;
  PlaceControls();
}

// The paint boxes follow the view, and the controls kept in view take their places in it.
void WebForm::ViewChanged() {
  viewKnown_ = false;
  ReadView();
  for (const auto& control : form_.Controls()) {
    if (auto* box = dynamic_cast<WebPaintBox*>(&control->Peer())) box->ViewChanged();
    if (control->KeptInView()) dynamic_cast<PageElement&>(control->Peer()).ViewMoved();
  }
}

}  // namespace web

std::unique_ptr<FormPeer> MakeFormPeer(ApplicationPeer& application, TForm& form) {
  return std::make_unique<web::WebForm>(web::WebApplicationOf(application), form);
}

}  // namespace platform
