#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "platform/qt/qt_control.h"
#include "platform/qt/qt_hint.h"
#include "platform/view/box_picture.h"
#include "platform/window/paint_box.h"

namespace platform::qt {

// The paint box on the Qt desktop. Its widget stands over the part of the box in view only,
// however wide the box (a chart of billions of pixels), and keeps the picture it shows of that
// part, made by the shared raster (the texts' cells by Qt): areas that are exposed, scrolled
// into view, resized or refreshed are cleared and drawn by OnPaint; drawing outside OnPaint
// lands on the picture and shows at once.
class QtPaintBox : public QtControl<QWidget, PaintBoxPeer> {
 public:
  QtPaintBox(QtApplication& application, TPaintBox& box);
  ~QtPaintBox() override;

  TCanvas& Canvas() override;
  void BoundsChanged() override;
  void Repaint() override;
  void AccessibleDescriptionChanged(bool announce) override;
  const BoxPicture& ShownPicture() override;
  void Invalidate(const TRect& part) override;

  // Makes the whole box be drawn afresh by OnPaint at its next repaint.
  void InvalidateScreen();
  // The part of the box the widget shows while its window does, in box coordinates.
  TRect ShownPart() const;

 protected:
  void Place() override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // The box's menu (qt_paint_box_keyboard.cpp): a right click or the menu key, Shift+F10 with
  // the focus, a long press of a finger.
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool PressAndHold(QEvent* event);
  // Zooming (qt_paint_box_keyboard.cpp): the wheel with Ctrl, a trackpad's pinch, two fingers.
  void wheelEvent(QWheelEvent* event) override;
  bool Pinch(QEvent* event);
  void ShowOwn(unsigned what) override;
  // A dotted frame over the box while it has the keyboard focus (qt_paint_box_keyboard.cpp).
  void AddFocusFrame();
  void paintEvent(QPaintEvent* event) override;

 private:
  class ScreenCanvas;
  static constexpr unsigned kRepaint = kFirstHomeBit;  // the invalidated parts drawn afresh

  // The picture follows the part shown.
  void FollowShownPart();
  // Clears what is not up to date and has OnPaint draw it.
  void PaintStale();
  // The picture's pixels as a Qt image at the screen's resolution, without a copy.
  QImage PictureImage();
  // The box's colour, which the picture is cleared to.
  TColor Background() const;
  // Shows the box's hint for the widget's point `at`, or hides the hint shown when it has none.
  void ShowHint(QPoint at);

  TPaintBox& box_;
  // The picture of the part in view, picture_.Account().Area().
  BoxPicture picture_{PixelOrder::XrgbWords};
  TRect placed_;  // box coordinates: the part the widget stands over
  std::unique_ptr<ScreenCanvas> canvas_;
  QtHint hint_;  // a child window of the box's widget
};

}  // namespace platform::qt
