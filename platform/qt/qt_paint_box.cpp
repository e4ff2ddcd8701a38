#include "platform/qt/qt_paint_box.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "platform/qt/qt_application.h"
#include "platform/qt/segment_clip.h"
#include "platform/view/canvas.h"

namespace platform {

namespace qt {

// The canvas of a paint box: it draws on the picture the box shows, with the painter of the
// current repaint, or else on its own and then has the drawn area shown at once.
class QtPaintBox::ScreenCanvas : public TCanvas {
 public:
  explicit ScreenCanvas(QtPaintBox& box) : box_(box) {}

  void BeginRepaint(QPainter& painter, const QRect& clip) {
    painter_ = &painter;
    clip_ = clip;
    font_ = box_.font();
    textColor_ = box_.palette().color(QPalette::WindowText);
    brush_ = box_.palette().color(QPalette::Window);
  }
  void EndRepaint() { painter_ = nullptr; }

  TRect ClipRect() const override {
    QRect r = clip_;
    if (!painter_) {
      box_.FollowVisibleRect();
      r = box_.screenRect_;
    }
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  }

 protected:
  void DoLine(TPoint from, TPoint to) override {
    const int width = Pen().Width();
    QLineF line(from.X, from.Y, to.X, to.Y);
    Draw([&](QPainter& p, const QRect& target) {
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
    Draw([&](QPainter& p, const QRect&) {
      const QString s = QString::fromStdString(text);
      const QFontMetrics metrics(font_);
      const QRect cell(at.X, at.Y, metrics.horizontalAdvance(s), metrics.height());
      p.fillRect(cell, brush_);
      p.setFont(font_);
      p.setPen(textColor_);
      p.drawText(QPoint(at.X, at.Y + metrics.ascent()), s);
      return cell;
    });
  }

 private:
  // Runs `paint` with a painter in box coordinates; it returns the area it touched.
  template <class Paint>
  void Draw(Paint&& paint) {
    if (painter_) {
      paint(*painter_, clip_);
      return;
    }
    box_.FollowVisibleRect();
    if (box_.screen_.isNull()) return;
    QRect touched;
    {
      QPainter p(&box_.screen_);
      p.translate(-box_.screenRect_.topLeft());
      touched = paint(p, box_.screenRect_);
    }
    touched &= box_.screenRect_;
    if (!touched.isEmpty()) box_.update(touched);
  }

  QtPaintBox& box_;
  QPainter* painter_ = nullptr;
  QRect clip_;
  QFont font_;
  QColor textColor_ = Qt::black;
  QColor brush_ = Qt::white;
};

QtPaintBox::QtPaintBox(QtApplication& application, TPaintBox& box)
    : QtControl(application, box), box_(box), canvas_(std::make_unique<ScreenCanvas>(*this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

QtPaintBox::~QtPaintBox() = default;

TCanvas& QtPaintBox::Canvas() {
  return *canvas_;
}

void QtPaintBox::Repaint() {
  upToDate_ = QRegion();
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
  upToDate_ = QRegion();
  update();
  frames_.FrameDueNow();
}

QRect QtPaintBox::VisibleRect() const {
  if (!isVisible()) return {};
  QRect r = rect();
  QPoint offset;
  for (const QWidget* w = this; !w->isWindow(); w = w->parentWidget()) {
    r.translate(w->pos());
    offset += w->pos();
    r &= w->parentWidget()->rect();
  }
  return r.translated(-offset);
}

// The picture is kept at the screen's resolution: at a device pixel ratio above 1 the chart is
// drawn as sharp as the rest of the window, at the same logical coordinates and pen widths.
void QtPaintBox::FollowVisibleRect() {
  const QRect now = VisibleRect();
  const qreal ratio = devicePixelRatioF();
  const auto move = picture_.Follow({now.left(), now.top(), now.left() + now.width(), now.top() + now.height()},
                                    ratio);
  if (!move) return;
  QImage next;
  const QRect kept(move->kept.Left, move->kept.Top, move->kept.Right - move->kept.Left,
                   move->kept.Bottom - move->kept.Top);
  if (!now.isEmpty()) {
    next = QImage(move->width, move->height, QImage::Format_RGB32);
    next.setDevicePixelRatio(ratio);
    next.fill(palette().color(QPalette::Window));
    if (!kept.isEmpty()) {
      // Target in logical pixels, source in the old picture's device pixels: one to one.
      QPainter p(&next);
      const QRect from((kept.topLeft() - screenRect_.topLeft()) * ratio, kept.size() * ratio);
      p.drawImage(kept.topLeft() - now.topLeft(), screen_, from);
    }
  }
  upToDate_ &= QRegion(kept);
  screen_ = std::move(next);
  screenRect_ = now;
}

void QtPaintBox::PaintFromHandler(const QRegion& area) {
  upToDate_ += area;
  QPainter painter(&screen_);
  painter.translate(-screenRect_.topLeft());
  painter.setClipRegion(area);
  painter.fillRect(area.boundingRect(), palette().color(QPalette::Window));
  canvas_->BeginRepaint(painter, area.boundingRect());
  box_.Paint();
  canvas_->EndRepaint();
}

void QtPaintBox::ShowHint(QPoint at) {
  const std::string hint = box_.HintAt(at.x(), at.y());
  if (hint.empty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(mapToGlobal(at), QString::fromStdString(hint), this);
  }
}

bool QtPaintBox::event(QEvent* event) {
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
  FollowVisibleRect();
  if (screen_.isNull()) return;
  const QRegion area = event->region() & screenRect_;
  const QRegion stale = area - upToDate_;
  if (!stale.isEmpty()) PaintFromHandler(stale);
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.drawImage(screenRect_.topLeft(), screen_);
}

void QtPaintBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  upToDate_ = QRegion();
}

std::unique_ptr<PaintBoxPeer> QtApplication::CreatePaintBoxPeer(TPaintBox& box) {
  return std::make_unique<QtPaintBox>(*this, box);
}

}  // namespace qt

}  // namespace platform
