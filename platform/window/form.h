#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/view/canvas.h"
#include "platform/view/color.h"
#include "platform/window/control.h"
#include "platform/window/font.h"
#include "platform/window/notify_event.h"

namespace platform {

class FormPeer;
class TApplication;

// A top-level window. Its controls live in a client area that scrolls: when they reach beyond
// the visible part, scroll bars appear whose range reaches the right-most and the lowest
// control edge. Controls drawn by the window itself (labels, paint boxes) lie in creation
// order under the edit fields and buttons. The window owns its controls; the application
// (`Application` when the window is built) owns the window.
class TForm : public TObject {
 public:
  TForm();
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  // Place on the screen and outer size, frame and caption bar included where a window manager
  // draws them.
  void SetBounds(int left, int top, int width, int height);
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);

  // The window's and the application's icon, as XPM image data; null for none.
  const char* const* Icon() const { return icon_; }
  void SetIcon(const char* const* xpm);

  // Runs once the window and all its controls are built, before it is shown.
  TNotifyEvent OnCreate;
  // Sets the keyboard order from the controls' tab orders, then runs OnCreate.
  void DoCreate();

  // Creates a control named `name`, with the window's font and colour, last in creation order.
  template <class Control>
  Control* CreateControl(const std::string& name) {
    auto control = std::make_unique<Control>(*this, name);
    Control* const created = control.get();
    Adopt(std::move(control));
    return created;
  }
  // The controls, in creation order.
  const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }

  // The client area scrolls over its content, which reaches the right-most and the lowest
  // control edge, in 64-bit pixels: a chart can be far wider than any toolkit lets a widget be.
  // The view is the part of the content shown, its top-left corner at ScrollPosition. Each home
  // shows the position on its scroll bars (ScrollBarScale) and places every control relative
  // to the view.
  std::int64_t ContentWidth() const { return contentWidth_; }
  std::int64_t ContentHeight() const { return contentHeight_; }
  TPoint ScrollPosition() const { return position_; }
  TRect View() const;
  // Called by the home: the size of the client area's visible part changed.
  void SetViewSize(int width, int height);
  // Scrolls the view to (x, y), clamped so that it stays within the content.
  void ScrollTo(std::int64_t x, std::int64_t y);
  // Scrolls the view as little as brings the control into it (its top-left part first, when
  // it is larger than the view), with the rows of the controls kept in view over it: the
  // control the keyboard moved to is seen, and so are the buttons that act on it.
  void ScrollIntoView(const TControl& control);
  // Called by a control whose place or size changed: the content follows.
  void ControlBoundsChanged();

  void Show();
  // Asks the window to close, as the user does. While a handler runs (a run lets events
  // through), the window closes once the outermost handler has returned.
  void Close();
  bool Visible() const;

  // Called by the home when the window is asked to close: whether it closes now.
  bool CloseRequested();
  // Called by the home once the window has closed.
  void Closed();

  TApplication& Owner() const { return owner_; }
  FormPeer& Peer() const { return *peer_; }

 private:
  void Adopt(std::unique_ptr<TControl> control);
  // Places the view as near `wanted` as the content allows.
  void FitView(TPoint wanted);

  TApplication& owner_;
  std::string caption_;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  TColor color_ = clBtnFace;
  TFont font_;
  const char* const* icon_ = nullptr;
  std::int64_t contentWidth_ = 0;
  std::int64_t contentHeight_ = 0;
  int viewWidth_ = 0;
  int viewHeight_ = 0;
  TPoint position_;
  // Declared before the controls, so that the controls go first.
  std::unique_ptr<FormPeer> peer_;
  std::vector<std::unique_ptr<TControl>> controls_;
};

// What a home shows a window with, made by the home (its file of the window defines
// MakeFormPeer).
class FormPeer {
 public:
  virtual ~FormPeer() = default;
  virtual void CaptionChanged() = 0;
  virtual void BoundsChanged() = 0;
  virtual void AppearanceChanged() = 0;
  virtual void IconChanged() = 0;
  // A control was created, last in creation order, with its font and colour.
  virtual void ControlAdded(TControl& control) = 0;
  // The content's extent, the view's size or the scroll position changed (TForm::View): the
  // scroll bars and the controls' places follow, now or by the next frame.
  virtual void ScrollChanged() = 0;
  // The keyboard order of the controls that take the focus, first first.
  virtual void TabOrderChanged(const std::vector<TControl*>& order) = 0;
  virtual void Show() = 0;
  // Closes the window as the user does; the home asks TForm::CloseRequested.
  virtual void Close() = 0;
  virtual bool Visible() const = 0;
};
std::unique_ptr<FormPeer> MakeFormPeer(ApplicationPeer& application, TForm& form);

}  // namespace platform
