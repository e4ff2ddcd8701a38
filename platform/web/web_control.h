#pragma once

#include <string>

#include "platform/web/page_protocol.h"
#include "platform/web/page_window.h"
#include "platform/web/web_application.h"
#include "platform/web/web_font.h"
#include "platform/web/web_form.h"
#include "platform/window/control.h"
#include "platform/window/frames.h"

namespace platform::web {

// The element of the page that shows a control, with the control's name as its id.
class PageElement {
 public:
  PageElement(const PageElement&) = delete;
  PageElement& operator=(const PageElement&) = delete;

  int Element() const { return element_; }
  // The window's view moved in the page's scrolling content: the element is placed again.
  virtual void ViewMoved() = 0;

 protected:
  PageElement(ElementKind kind, const std::string& id)
      : element_(quildra_window_create_control(static_cast<int>(kind), id.c_str())) {}
  virtual ~PageElement() { quildra_window_destroy_control(element_); }

 private:
  int element_;
};

// The page's element of a control: every peer of this home is one.
inline int ElementOf(const TControl& control) {
  return dynamic_cast<const PageElement&>(control.Peer()).Element();
}

// What the peers of every control share: an element in the window's client area, showing the
// control's place (relative to the window's view, WebForm::OnPage), size, font, colours and
// accessible name, and passing the page's events aimed at it. A new place, size or text is
// written when the next frame comes; the control itself always tells the latest.
template <class Peer>
class WebControl : public Peer, public PageElement, protected HeldState, protected PageTarget {
 public:
  WebControl(WebApplication& application, TControl& control, ElementKind kind)
      : PageElement(kind, control.Name()), HeldState(application.Frames()), application_(application),
        control_(control) {
    application_.AddTarget(Element(), *this);
  }
  ~WebControl() override { application_.RemoveTarget(Element()); }

  void BoundsChanged() override { Schedule(kBounds); }
  void ViewMoved() override { Schedule(kBounds); }

  void AppearanceChanged() override {
    const TFont& font = control_.Font();
    quildra_window_set_appearance(Element(), CssFont(font).c_str(), font.Color, control_.Color(),
                                  MeasureInPage(font, "").Height);
  }

  void AccessibleNameChanged() override {
    quildra_window_set_accessible_name(Element(), control_.AccessibleName().c_str());
  }

  void EnabledChanged() override { quildra_window_set_enabled(Element(), control_.Enabled() ? 1 : 0); }

  void Repaint() override { ShowHeld(); }

 protected:
  // A control the keyboard moves to is brought into view, as the window reveals it.
  void FocusedByKeyboard() override { control_.Owner().ScrollIntoView(control_); }

  void Show(unsigned what) override {
    if (what & kBounds) PlaceElement(control_.Bounds());
    if (what & ~kBounds) ShowOwn(what);
  }

  // Places the element over `area` of the window's content.
  void PlaceElement(const TRect& area) {
    const TRect shown = WebFormOf(control_.Owner()).OnPage(area);
    quildra_window_set_bounds(Element(), static_cast<int>(shown.Left), static_cast<int>(shown.Top),
                              static_cast<int>(shown.Right - shown.Left),
                              static_cast<int>(shown.Bottom - shown.Top));
  }

  // Shows the parts of the state a control adds (its text).
  virtual void ShowOwn(unsigned what) { (void)what; }

  WebApplication& application_;
  TControl& control_;
};

}  // namespace platform::web
