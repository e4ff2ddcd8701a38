#pragma once

#include <string>

#include "platform/web/page_window.h"
#include "platform/web/web_application.h"
#include "platform/web/web_font.h"
#include "platform/web/web_form.h"
#include "platform/window/control.h"

namespace platform::web {

// The kinds of elements, numbered as page_window.js takes them.
enum class ElementKind : int { kLabel = 1, kEdit = 2, kButton = 3, kPaintBox = 4 };

// The element of the page that shows a control, with the control's name as its id.
class PageElement {
 public:
  PageElement(const PageElement&) = delete;
  PageElement& operator=(const PageElement&) = delete;

  int Element() const { return element_; }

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
// control's place, size, font, colours and accessible name, and passing the page's events
// aimed at it. A new place, size or text is written when the next frame comes; the control
// itself always tells the latest.
template <class Peer>
class WebControl : public Peer, public PageElement, protected FrameClient, protected PageTarget {
 public:
  WebControl(TControl& control, ElementKind kind) : PageElement(kind, control.Name()), control_(control) {
    TheWebApplication().AddTarget(control.Name(), *this);
  }
  ~WebControl() override {
    TheWebApplication().RemoveTarget(control_.Name());
    TheWebApplication().Forget(*this);
  }

  void BoundsChanged() override {
    Schedule(kBounds);
    WebFormOf(control_.Owner()).ControlBoundsChanged();
  }

  void AppearanceChanged() override {
    const TFont& font = control_.Font();
    quildra_window_set_appearance(Element(), CssFont(font).c_str(), font.Color, control_.Color(),
                                  MeasureInPage(font, "").Height);
  }

  void AccessibleNameChanged() override {
    quildra_window_set_accessible_name(Element(), control_.AccessibleName().c_str());
  }

  void Repaint() override { ShowPending(); }

 protected:
  // What a control shows of its state, as bits.
  static constexpr unsigned kBounds = 1;
  static constexpr unsigned kText = 2;

  // Shows `what` when the next frame comes.
  void Schedule(unsigned what) {
    if (pending_ == 0) TheWebApplication().AtNextFrame(*this);
    pending_ |= what;
  }

  void ShowPending() override {
    const unsigned what = pending_;
    if (what == 0) return;
    pending_ = 0;
    TheWebApplication().Forget(*this);
    if (what & kBounds) {
      quildra_window_set_bounds(Element(), control_.Left(), control_.Top(), control_.Width(),
                                control_.Height());
    }
    if (what & ~kBounds) Show(what);
  }

  // Shows the parts of the state a control adds (its text).
  virtual void Show(unsigned what) { (void)what; }

  TControl& control_;

 private:
  unsigned pending_ = 0;
};

}  // namespace platform::web
