#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/view/box_picture.h"
#include "platform/view/surface.h"
#include "platform/window/control.h"
#include "platform/window/services.h"

namespace platform {

class PaintBoxPeer;
class TPopupMenu;

// A surface drawn by its OnPaint handler.
//
// Whenever the window repaints an area of the box (the box was shown, uncovered, scrolled
// into view, resized or refreshed), that area is cleared to the box's colour and OnPaint runs,
// its canvas clipped to the area, with the box's font and the box's colour as the brush.
// Drawing on the canvas outside OnPaint shows at once and stays until the window next repaints
// that area through OnPaint.
class TPaintBox : public TGraphicControl, public TSurface {
 public:
  TPaintBox(TForm& owner, std::string name);
  ~TPaintBox() override;

  TNotifyEvent OnPaint;

  TCanvas& Canvas() override;
  void SetWidth(std::int64_t width) override { TControl::SetWidth(width); }
  void SetHeight(std::int64_t height) override { TControl::SetHeight(height); }
  std::int64_t Width() const override { return TControl::Width(); }
  std::int64_t Height() const override { return TControl::Height(); }
  // Repaints the visible part through OnPaint before returning.
  void Refresh() override { TControl::Refresh(); }

  // Runs OnPaint for a repaint the home makes. What it throws is reported in the error box
  // once the repaint is over, once per mistake (see TApplication::RepaintDone).
  void Paint();

  // What assistive technologies read of the picture besides its name: what it shows, in words.
  // With `announce`, they also say it at once, as a status message.
  const std::string& AccessibleDescription() const { return description_; }
  void SetAccessibleDescription(std::string description, bool announce);

  // The hint shown while the pointer rests on the box, or a finger touches it: the text for a
  // point in the box's pixels (64-bit, as a chart's abscissas), empty for none.
  std::function<std::string(std::int64_t x, std::int64_t y)> OnHint;
  // Runs OnHint for the home. What it throws is reported in the error box and shows no hint.
  std::string HintAt(std::int64_t x, std::int64_t y);

  // The menu the box opens (right click, long press, Shift+F10 or the menu key while it has
  // the focus); null for none. The window owns it. A box with a menu should take the keyboard
  // focus (SetTabOrder), so that the keyboard reaches the menu.
  TPopupMenu* PopupMenu = nullptr;
  // Called by the home when the user asks for the menu: at `at` in the box's pixels (a pointer,
  // a finger), or without a point from the keyboard. Opens PopupMenu, if any.
  void ContextPopup(std::optional<TPoint> at);
  // Called by the home when keys are pressed while the box has the focus, written as a menu
  // writes a shortcut ("Ctrl+C"): runs the action of PopupMenu that has them. True when one did.
  bool ShortCut(const std::string& keys);

  // Keys pressed while the box has the focus, written as a menu writes a shortcut ("Ctrl+C",
  // "+", "-", "Left", "Right", "Up", "Down", "PgUp", "PgDown", "Home", "End"): the shortcut of an
  // item of PopupMenu runs first (ShortCut), else OnKeyDown, which says whether it used the
  // keys. Called by the home; true when the keys were used, and the home then does nothing else
  // with them. What OnKeyDown throws is shown in the error box.
  std::function<bool(const std::string& keys)> OnKeyDown;
  bool KeyDown(const std::string& keys);

  // The user zooms on the box around its abscissa `x`, in the box's pixels: two fingers
  // spreading or pinching, a trackpad's pinch, the wheel turned with Ctrl. `factor` is the
  // width asked for over the width now: above 1 to enlarge. Called by the home; what OnZoom
  // throws is shown in the error box.
  std::function<void(double factor, std::int64_t x)> OnZoom;
  void Zoom(double factor, std::int64_t x);
  // The factor of `notches` turns of a mouse wheel with Ctrl (positive away from the user, a
  // trackpad's fraction of one included): 1.25 a notch, the same on every home.
  static double WheelZoomFactor(double notches);

  // Has the whole box drawn afresh through OnPaint by the next display frame, however often it
  // is asked before: a picture that follows a run.
  void Invalidate();
  // Has the box's pixels in `part` drawn afresh through OnPaint by the next display frame, the
  // rest of its picture kept as it is: OnPaint's canvas is clipped to the parts asked for since
  // the last frame (to the rectangle that holds them all). A picture that changes in one place
  // as a run goes, such as the columns its latest tosses reach, costs that place only.
  void Invalidate(const TRect& part);

  // The part of the box in view as the screen shows it, at the screen's pixel density
  // (paint_box_image.cpp).
  TClipboardImage ShownImage();

  ControlPeer& Peer() const override;

 private:
  std::unique_ptr<PaintBoxPeer> peer_;
  std::string description_;
};

// What a home shows a paint box with, made by the home (its file of the paint box defines
// MakePaintBoxPeer).
class PaintBoxPeer : public ControlPeer {
 public:
  virtual TCanvas& Canvas() = 0;
  // The box's accessible description changed; with `announce`, assistive technologies are to
  // say it now.
  virtual void AccessibleDescriptionChanged(bool announce) = 0;
  // The picture of the part of the box in view, as the screen shows it (its stale parts drawn
  // first): its pixels and their mapping from the box's pixels.
  virtual const BoxPicture& ShownPicture() = 0;
  // The box's pixels in `part` are to be drawn afresh through OnPaint by the next frame (at once
  // when the frames do not hold), the rest kept: a picture that changes as a run goes, one
  // repaint per frame of what changed.
  virtual void Invalidate(const TRect& part) = 0;
};
std::unique_ptr<PaintBoxPeer> MakePaintBoxPeer(ApplicationPeer& application, TPaintBox& box);

}  // namespace platform
