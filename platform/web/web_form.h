#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/view/canvas.h"
#include "platform/web/web_application.h"
#include "platform/window/form.h"
#include "platform/window/peers.h"

namespace platform::web {

// The widest and tallest element every current browser lays out exactly: Firefox lays out up
// to about 17.9 million pixels (2^30 units of 1/60 pixel), Chromium and WebKit up to about 33.5
// million (2^31 units of 1/64 pixel). The client area's scrolling content is no larger.
inline constexpr int kLargestElement = (1 << 24) - 1;

// A window in the page: a frame of the window's outer size (smaller when the page is) with its
// caption bar, the window's icon and caption, over a client area that scrolls. The window keeps
// the scroll position (TForm::ScrollPosition); the client area's native scroll bars stand for it
// through a ScrollBarScale per axis, one to one while the content fits in the page, stretched
// beyond. Each control's element stands where the control is relative to the view; labels and
// paint boxes lie under the edit fields and buttons, in creation order. The window does not
// move: the page has no screen position for it.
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
  void ScrollChanged() override;
  void TabOrderChanged(const std::vector<TControl*>& order) override;
  // The page's handle of the window.
  int Handle() const { return handle_; }
  void Show() override;
  void Close() override;
  bool Visible() const override { return visible_; }

  // The screen's device pixels to one of the page's, the window having first taken the client
  // area's size and scroll position from the page if they may have changed.
  double PixelRatio();
  // Where an area of the window's content stands in the page's scrolling content, in its
  // pixels. An area far out of view is moved to just outside the content: no place or size
  // written to the page goes beyond what it lays out.
  TRect OnPage(const TRect& area) const;

 private:
  void ShowHeld() override;
  void ViewChanged() override;
  // The client area's size and scroll position go from the page to the window.
  void ReadView();
  // The controls' elements follow where the window's view stands in the page.
  void PlaceControls();

  WebApplication& application_;
  TForm& form_;
  int handle_;
  int firstWindowedControl_ = 0;
  int firstTabStop_ = 0;
  bool visible_ = false;
  bool viewKnown_ = false;      // the window has the page's latest view
  bool readingView_ = false;    // the window takes the page's view: the page has it already
  bool scrollPending_ = false;  // the page's scroll range waits for the next frame
  bool barPending_ = false;     // and its scroll position too
  double ratio_ = 1;
  TPoint bar_;     // the client area's scroll position in the page, as read or to be written
  TPoint extent_;  // the size of its scrolling content
  TPoint offset_;  // the page's scrolling content less the window's content, at the view
};

// The page's window of a form.
WebForm& WebFormOf(const TForm& form);

}  // namespace platform::web
