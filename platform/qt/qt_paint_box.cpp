#include "platform/qt/qt_paint_box.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <vector>

#include "platform/qt/qt_application.h"
#include "platform/qt/segment_clip.h"
#include "platform/view/canvas.h"
#include "platform/view/picture_canvas.h"
#include "platform/view/rectangles.h"

namespace platform {

namespace qt {

namespace {

// A rectangle of the picture, whose top-left corner is the box's point `origin`.
QRect InPicture(const TRect& r, TPoint origin) {
  return {static_cast<int>(r.Left - origin.X), static_cast<int>(r.Top - origin.Y),
          static_cast<int>(r.Right - r.Left), static_cast<int>(r.Bottom - r.Top)};
}

}  // namespace

// The canvas of a paint box: it draws on the picture the box shows, with the painter of the
// current repaint, or else on its own and then has the drawn area shown at once. The box's
// coordinates are 64-bit; the picture's start at the corner of the part it shows.
class QtPaintBox::ScreenCanvas : public PictureCanvas {
 public:
  explicit ScreenCanvas(QtPaintBox& box) : PictureCanvas(box.picture_), box_(box) {}

  void BeginRepaint(QPainter& painter, const TRect& clip) {
    BeginPaint(clip);
    painter_ = &painter;
    font_ = box_.font();
    textColor_ = box_.palette().color(QPalette::WindowText);
    brush_ = box_.palette().color(QPalette::Window);
  }
  void EndRepaint() {
    EndPaint();
    painter_ = nullptr;
  }

 protected:
  void FollowView() const override { box_.FollowShownPart(); }

  void DoLine(TPoint from, TPoint to) override {
    const int width = Pen().Width();
    Draw([&](QPainter& p, const QRect& target, TPoint origin) {
      QLineF line(static_cast<double>(from.X - origin.X), static_cast<double>(from.Y - origin.Y),
                  static_cast<double>(to.X - origin.X), static_cast<double>(to.Y - origin.Y));
      const int margin = std::max(width, 1) + 2;
      if (!ClipSegmentToReach(line, target.adjusted(-margin, -margin, margin, margin))) return QRect();
      const QColor color = ToQColor(Pen().Color());
      if (width <= 1) {
        p.setPen(QPen(color, 0, Qt::SolidLine, Qt::FlatCap));
      } else {
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      }
      p.drawLine(line);
      return QRectF(line.p1(), line.p2())
          .normalized()
          .toAlignedRect()
          .adjusted(-margin, -margin, margin, margin);
    });
  }

  void DoTextOut(TPoint at, const std::string& text) override {
    Draw([&](QPainter& p, const QRect& target, TPoint origin) {
      const std::int64_t x = at.X - origin.X;
      const std::int64_t y = at.Y - origin.Y;
      // A text far from the picture cannot reach it.
      if (x > target.right() + 1 || y > target.bottom() + 1 || x < -(1 << 24) || y < -(1 << 24)) return QRect();
      const QString s = QString::fromStdString(text);
      const QFontMetrics metrics(font_);
      const QRect cell(static_cast<int>(x), static_cast<int>(y), metrics.horizontalAdvance(s), metrics.height());
      p.fillRect(cell, brush_);
      p.setFont(font_);
      p.setPen(textColor_);
      p.drawText(QPoint(cell.left(), cell.top() + metrics.ascent()), s);
      return cell;
    });
  }

 private:
  // Runs `paint` with a painter on the picture, the picture's rectangle to draw in and the box's
  // point at the picture's corner; it returns the area of the picture it touched.
  template <class Paint>
  void Draw(Paint&& paint) {
    const TPoint origin{box_.picture_.Area().Left, box_.picture_.Area().Top};
    if (painter_) {
      paint(*painter_, InPicture(PaintedArea(), origin), origin);
      return;
    }
    box_.FollowShownPart();
    if (box_.screen_.isNull()) return;
    const TPoint shown{box_.picture_.Area().Left, box_.picture_.Area().Top};
    const QRect whole = InPicture(box_.picture_.Area(), shown);
    QRect touched;
    {
      QPainter p(&box_.screen_);
      touched = paint(p, whole, shown);
    }
    touched &= whole;
    if (!touched.isEmpty()) box_.update(touched);
  }

  QtPaintBox& box_;
  QPainter* painter_ = nullptr;
  QFont font_;
  QColor textColor_ = Qt::black;
  QColor brush_ = Qt::white;
};

QtPaintBox::QtPaintBox(QtApplication& application, TPaintBox& box)
    : QtControl(application, box), box_(box), canvas_(std::make_unique<ScreenCanvas>(*this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  grabGesture(Qt::TapAndHoldGesture);
  AddFocusFrame();
}

QtPaintBox::~QtPaintBox() = default;

TCanvas& QtPaintBox::Canvas() {
  return *canvas_;
}

// A new size makes the whole box be drawn afresh by OnPaint.
void QtPaintBox::BoundsChanged() {
  QtControl::BoundsChanged();
  if (picture_.FollowSize(box_.Width(), box_.Height())) update();
}

void QtPaintBox::Repaint() {
  picture_.MakeStale();
  QtControl::Repaint();
}

// An announcement is the description's change event, sent even when the text is the same as
// before.
void QtPaintBox::AccessibleDescriptionChanged(bool announce) {
  setAccessibleDescription(QString::fromStdString(box_.AccessibleDescription()));
  if (announce) {
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void QtPaintBox::InvalidateScreen() {
  picture_.MakeStale();
  update();
  frames_.FrameDueNow();
}

TRect QtPaintBox::ShownPart() const {
  return isVisible() ? placed_ : TRect{};
}

// The widget stands over the part of the box in view; when that part moves, what it shows
// moves with it.
void QtPaintBox::Place() {
  const TRect part = box_.VisiblePart();
  setGeometry(ToWidgetGeometry(box_.ToView(part)));
  if (part == placed_) return;
  placed_ = part;
  update();
}

// The picture is kept at the screen's resolution: at a device pixel ratio above 1 the chart is
// drawn as sharp as the rest of the window, at the same logical coordinates and pen widths. The
// part still in view keeps its pixels when they fall on whole device pixels of the new picture.
void QtPaintBox::FollowShownPart() {
  const TRect now = ShownPart();
  const qreal ratio = devicePixelRatioF();
  const auto move = picture_.Follow(now, ratio);
  if (!move) return;
  QImage next;
  if (!now.IsEmpty()) {
    next = QImage(move->width, move->height, QImage::Format_RGB32);
    next.setDevicePixelRatio(ratio);
    next.fill(palette().color(QPalette::Window));
    if (!move->kept.IsEmpty()) {
      // Target in logical pixels, source in the old picture's device pixels: one to one.
      QPainter p(&next);
      const QRect kept = InPicture(move->kept, {move->previous.Left, move->previous.Top});
      const QRect from(kept.topLeft() * ratio, kept.size() * ratio);
      p.drawImage(InPicture(move->kept, {now.Left, now.Top}).topLeft(), screen_, from);
    }
  }
  screen_ = std::move(next);
}

void QtPaintBox::PaintStale() {
  const std::vector<TRect> stale = picture_.Stale();
  if (stale.empty()) return;
  const TPoint origin{picture_.Area().Left, picture_.Area().Top};
  QRegion area;
  TRect bounds;
  for (const TRect& part : stale) {
    area += InPicture(part, origin);
    bounds = Union(bounds, part);
  }
  picture_.Painting();
  QPainter painter(&screen_);
  painter.setClipRegion(area);
  painter.fillRect(area.boundingRect(), palette().color(QPalette::Window));
  canvas_->BeginRepaint(painter, bounds);
  box_.Paint();
  canvas_->EndRepaint();
}

void QtPaintBox::ShowHint(QPoint at) {
  const std::string hint = box_.HintAt(placed_.Left + at.x(), placed_.Top + at.y());
  if (hint.empty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(mapToGlobal(at), QString::fromStdString(hint), this);
  }
}

bool QtPaintBox::event(QEvent* event) {
  if (PressAndHold(event)) return true;
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  ShowHint(static_cast<QHelpEvent*>(event)->pos());
  return true;
}

// A press, by a finger or the mouse, shows the hint at once.
void QtPaintBox::mousePressEvent(QMouseEvent* event) {
  ShowHint(event->position().toPoint());
  QWidget::mousePressEvent(event);
}

void QtPaintBox::paintEvent(QPaintEvent* event) {
  FollowShownPart();
  if (screen_.isNull()) return;
  PaintStale();
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.drawImage(0, 0, screen_);
}

std::unique_ptr<PaintBoxPeer> QtApplication::CreatePaintBoxPeer(TPaintBox& box) {
  return std::make_unique<QtPaintBox>(*this, box);
}

}  // namespace qt

}  // namespace platform
