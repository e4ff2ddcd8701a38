#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <memory>

#include "platform/qt/qt_control.h"
#include "platform/view/visible_picture.h"
#include "platform/window/paint_box.h"

namespace platform::qt {

// The paint box on the Qt desktop. It keeps the picture it shows of its visible part: areas
// that are exposed, scrolled into view, resized or refreshed are cleared and drawn by OnPaint;
// drawing outside OnPaint lands on the picture and shows at once.
class QtPaintBox : public QtControl<QWidget, PaintBoxPeer> {
 public:
  QtPaintBox(QtApplication& application, TPaintBox& box);
  ~QtPaintBox() override;

  TCanvas& Canvas() override;
  void Repaint() override;
  void AccessibleDescriptionChanged(bool announce) override;

  // Makes the whole box be drawn afresh by OnPaint at its next repaint.
  void InvalidateScreen();
  // The part of the box inside its window's visible area, in box coordinates.
  QRect VisibleRect() const;

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class ScreenCanvas;

  void FollowVisibleRect();
  void PaintFromHandler(const QRegion& area);
  // Shows the box's hint for the point `at`, or hides the hint shown when it has none.
  void ShowHint(QPoint at);

  TPaintBox& box_;
  VisiblePicture picture_;
  QImage screen_;     // what the box shows of screenRect_
  QRect screenRect_;  // box coordinates
  QRegion upToDate_;  // box coordinates
  std::unique_ptr<ScreenCanvas> canvas_;
};

}  // namespace platform::qt
