#include "platform/web/web_form.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/web/page_window.h"
#include "platform/web/web_control.h"
#include "platform/web/web_paint_box.h"
#include "platform/web/web_application.h"
#include "platform/web/xpm.h"
#include "platform/window/control.h"
#include "platform/window/form.h"

namespace platform {

namespace web {

WebForm& WebFormOf(const TForm& form) {
  return static_cast<WebForm&>(form.Peer());
}

WebForm::WebForm(WebApplication& application, TForm& form)
    : application_(application),
      form_(form),
      handle_(quildra_window_create_form()),
      clientId_(TextFromPage(
          [this](char* buffer, int size) { return quildra_window_form_client_id(handle_, buffer, size); })) {
  application_.AddTarget(clientId_, *this);
  application_.AddView(*this);
  AppearanceChanged();
}

WebForm::~WebForm() {
  application_.RemoveView(*this);
  application_.RemoveTarget(clientId_);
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
  ControlBoundsChanged();
}

void WebForm::TabOrderChanged(const std::vector<TWinControl*>& order) {
  std::vector<std::int32_t> elements;
  for (const TWinControl* control : order) elements.push_back(ElementOf(*control));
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
      application_.RequestPaint(control->Name());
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

void WebForm::ControlBoundsChanged() {
  viewKnown_ = false;
  if (extentPending_) return;
  extentPending_ = true;
  application_.Frames().AtNextFrame(*this);
}

// The scroll bars reach the right-most and the lowest control edge.
void WebForm::ShowHeld() {
  if (!extentPending_) return;
  extentPending_ = false;
  int right = 0;
  int bottom = 0;
  for (const auto& control : form_.Controls()) {
    right = std::max(right, control->Left() + control->Width());
    bottom = std::max(bottom, control->Top() + control->Height());
  }
  const int most = MaxControlExtent();
  quildra_window_set_extent(handle_, std::clamp(right, 0, most), std::clamp(bottom, 0, most));
}

WebForm::PageView WebForm::View() {
  if (!viewKnown_) {
    // What the page lays out must be the latest state before it is read.
    application_.ShowPending();
    std::array<std::int32_t, 4> area{};
    view_.ratio = quildra_window_view(handle_, area.data());
    view_.area = {area[0], area[1], area[0] + area[2], area[1] + area[3]};
    viewKnown_ = true;
  }
  return view_;
}

void WebForm::ViewChanged() {
  viewKnown_ = false;
  for (const auto& control : form_.Controls()) {
    if (auto* box = dynamic_cast<WebPaintBox*>(&control->Peer())) box->ViewChanged();
  }
}

std::unique_ptr<FormPeer> WebApplication::CreateFormPeer(TForm& form) {
  return std::make_unique<WebForm>(*this, form);
}

}  // namespace web

}  // namespace platform
