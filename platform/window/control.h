#pragma once

#include <cstdint>
#include <string>

#include "platform/view/canvas.h"
#include "platform/view/color.h"
#include "platform/window/font.h"
#include "platform/window/notify_event.h"

namespace platform {

class ApplicationPeer;
class TForm;

// What every control's peer does: the home's object that shows the control on the screen. Each
// kind of control declares its own peer beside it, with the function each home defines to make
// it (MakeButtonPeer…).
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  // The control's state changed: the peer shows the new state, now or by the next frame.
  virtual void BoundsChanged() = 0;
  virtual void AppearanceChanged() = 0;  // the font or the colour
  virtual void AccessibleNameChanged() = 0;
  // TControl::Enabled changed: the control shows greyed and takes no input, or again not.
  virtual void EnabledChanged() = 0;
  // Repaints the control at once.
  virtual void Repaint() = 0;
};

// The largest width or height of a control, and of its window's content: far beyond the
// widest chart (10 pixels for each of 2^31 tosses), and small enough that every coordinate
// and every sum of two stays exact in 64 bits and in a double.
inline constexpr std::int64_t kMaxControlExtent = std::int64_t{1} << 40;

// What every control of a window has: a name, a place and size in its window's client area, a
// font, a colour, and the name assistive technologies announce for it. The control keeps this
// state; its peer, made by the home of the window layer (the desktop, the page), shows it on
// the screen, at the latest by the next display frame. What the program reads back is always
// the latest state.
class TControl : public TObject {
 public:
  ~TControl() override;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  TForm& Owner() const { return owner_; }
  const std::string& Name() const { return name_; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  std::int64_t Width() const { return width_; }
  std::int64_t Height() const { return height_; }
  // Sizes are 64-bit (a chart is 10 pixels a toss). A negative size is 0, and a size beyond
  // kMaxControlExtent is clamped; reading it back tells the size applied.
  void SetBounds(int left, int top, std::int64_t width, std::int64_t height);
  void SetPosition(int left, int top);
  void SetWidth(std::int64_t width);
  void SetHeight(std::int64_t height);

  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  // What assistive technologies announce for the control: the captions of the labels that
  // name it, in the order they named it, or a name given outright (where one label names two
  // fields, what each holds).
  const std::string& AccessibleName() const { return accessibleName_; }
  void AddAccessibleName(const std::string& caption);
  void SetAccessibleName(std::string name);

  // Whether the control answers the user. A disabled one shows greyed, the keyboard passes it
  // by (the focus, if it had it, goes to the next control in the keyboard order), assistive
  // technologies announce it unavailable, and a click on it does nothing.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Repaints the control at once.
  void Refresh();

  // The control's rectangle in its window's content, 64-bit: where it stands now (a control kept
  // in view moves with the view).
  TRect Bounds() const;
  // Keeps the control in view over the right end of the part of `host` in view, whatever the
  // scroll position: its right edge `rightGap` pixels inside that part's right edge (never left
  // of the view), its top at Top() in the content. Such a control stays out of the window's
  // content: the client area never scrolls to reach it. Its Left() is then unused.
  void KeepInView(const TControl& host, int rightGap);
  bool KeptInView() const { return host_ != nullptr; }
  // Whether the control is kept in view over `host`.
  bool KeptOver(const TControl& host) const { return host_ == &host; }

  // The part of the control in its window's view, in the control's own pixels; empty when none.
  TRect VisiblePart() const;
  // Where a part of the control (in its own pixels) stands in its window's view, whose
  // top-left corner is (0, 0): how a home places the control relative to the view.
  TRect ToView(const TRect& part) const;

  // True for the controls the window draws itself (labels, paint boxes): they lie, in
  // creation order, under the controls that are windows of their own (edit fields, buttons).
  virtual bool DrawnByWindow() const = 0;

  // Place in the window's keyboard order, from 0; -1 (the default) for a control the keyboard
  // does not reach.
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int index) { tabOrder_ = index; }

  // The peer showing the control, for the home's own code.
  virtual ControlPeer& Peer() const = 0;

 protected:
  TControl(TForm& owner, std::string name);
  // Runs after the font has changed.
  virtual void FontChanged() {}

 private:
  void BoundsChanged();

  TForm& owner_;
  std::string name_;
  int left_ = 0;
  int top_ = 0;
  std::int64_t width_ = 0;
  std::int64_t height_ = 0;
  TFont font_;
  TColor color_ = clBtnFace;
  std::string accessibleName_;
  int tabOrder_ = -1;
  bool enabled_ = true;
  const TControl* host_ = nullptr;  // the control this one is kept in view over, if any
  int rightGap_ = 0;
};

// A control the window draws itself.
class TGraphicControl : public TControl {
 public:
  bool DrawnByWindow() const override { return true; }

 protected:
  using TControl::TControl;
};

// A control that is a window of its own and takes the keyboard focus.
class TWinControl : public TControl {
 public:
  bool DrawnByWindow() const override { return false; }

 protected:
  using TControl::TControl;
};

}  // namespace platform
