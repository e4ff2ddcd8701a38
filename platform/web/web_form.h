#pragma once

#include <string>
#include <vector>

#include "platform/view/canvas.h"
#include "platform/web/web_application.h"
#include "platform/window/peers.h"

namespace platform::web {

// A window in the page: a frame of the window's outer size (smaller when the page is) with its
// caption bar, the window's icon and caption, over a client area that scrolls. The controls
// keep their places in the client area, whose content reaches the right-most and the lowest
// control edge; labels and paint boxes lie under the edit fields and buttons, in creation
// order. The window does not move: the page has no screen position for it.
class WebForm : public FormPeer, private HeldChange, private PageTarget {
 public:
  WebForm(WebApplication& application, TForm& form);
  ~WebForm() override;
  WebForm(const WebForm&) = delete;
  WebForm& operator=(const WebForm&) = delete;

  void CaptionChanged() override;
  void BoundsChanged() override;
  void AppearanceChanged() override;
  void IconChanged() override;
  void ControlAdded(TControl& control) override;
  void TabOrderChanged(const std::vector<TWinControl*>& order) override;
  void Show() override;
  void Close() override;
  bool Visible() const override { return visible_; }

  // A control's place or size changed: the client area's content follows at the next frame.
  void ControlBoundsChanged();
  // The part of the client area's content in view, in its pixels (empty while the window is
  // hidden), and the screen's device pixels to one of them.
  struct PageView {
    TRect area;
    double ratio = 1;
  };
  PageView View();

 private:
  void ShowHeld() override;
  void ViewChanged() override;

  WebApplication& application_;
  TForm& form_;
  int handle_;
  std::string clientId_;
  int firstWindowedControl_ = 0;
  int firstTabStop_ = 0;
  bool visible_ = false;
  bool extentPending_ = false;
  bool viewKnown_ = false;
  PageView view_;
};

// The page's window of a form.
WebForm& WebFormOf(const TForm& form);

}  // namespace platform::web
