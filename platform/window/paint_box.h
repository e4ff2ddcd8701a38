#pragma once

#include <QImage>
#include <QRegion>
#include <memory>
#include <string>

#include "platform/view/surface.h"
#include "platform/window/control.h"

class QPainter;

namespace platform {

// A surface drawn by its OnPaint handler.
//
// The box keeps the picture it shows for its visible part. Whenever the window repaints an
// area of the box that is not up to date (the box was shown, uncovered, scrolled into view,
// resized or refreshed) it clears that area to the box's colour and runs OnPaint, clipped
// to it. Drawing on the canvas outside OnPaint shows at once and stays until the window
// next repaints that area through OnPaint.
class TPaintBox : public TControl<QWidget>, public TSurface {
 public:
  static constexpr bool kDrawnByWindow = true;

  explicit TPaintBox(QWidget* parent);
  ~TPaintBox() override;

  TNotifyEvent OnPaint;

  TCanvas& Canvas() override;
  void SetWidth(std::int64_t width) override { TControl::SetWidth(width); }
  void SetHeight(std::int64_t height) override { TControl::SetHeight(height); }
  int Width() const override { return TControl::Width(); }
  int Height() const override { return TControl::Height(); }
  void Refresh() override;

  // Makes the whole box be drawn afresh by OnPaint at its next repaint.
  void InvalidateScreen();

  // The part of the box inside its window's visible area, in box coordinates.
  QRect VisibleRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class ScreenCanvas;
  friend class ScreenCanvas;

  void FollowVisibleRect();
  void PaintFromHandler(const QRegion& area);

  QImage screen_;     // what the box shows of screenRect_
  QRect screenRect_;  // box coordinates
  QRegion upToDate_;  // box coordinates
  std::unique_ptr<ScreenCanvas> canvas_;
  std::string lastPaintError_;
};

}  // namespace platform
