#include "platform/qt/qt_paint_box.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/qt/qt_application.h"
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

// The canvas of a paint box: the shared raster draws its lines on the picture the box shows,
// and Qt its texts, clipped during a repaint to the parts being painted. Outside a repaint what
// is drawn is shown at once. The box's coordinates are 64-bit; the picture's start at the corner
// of the part it shows.
class QtPaintBox::ScreenCanvas : public PictureCanvas {
 public:
  explicit ScreenCanvas(QtPaintBox& box) : PictureCanvas(box.picture_), box_(box) {}

  void BeginRepaint(const std::vector<TRect>& parts, const TRect& bounds) {
    BeginPaint(bounds);
    const TPoint origin = Origin();
    clip_ = QRegion();
    for (const TRect& part : parts) clip_ += InPicture(part, origin);
    font_ = box_.font();
    textColor_ = box_.palette().color(QPalette::WindowText);
    brush_ = box_.palette().color(QPalette::Window);
  }
  void EndRepaint() { EndPaint(); }
  // The box has shown its picture: what was drawn before is on the screen.
  void Shown() { toShow_ = QRect(); }

 protected:
  void FollowView() const override { box_.FollowShownPart(); }

  // Device pixels drawn outside a repaint are shown at once. The box is told the rectangle
  // that holds all of them since it last showed its picture: a chart's thousands of segments
  // would each add a rectangle of their own to the widget's region to update, a cost that grows
  // with the rectangles already there.
  void Drawn(const TRect& device) override {
    if (Painting() || device.IsEmpty()) return;
    const double ratio = box_.picture_.Mapping().ratio;
    const auto low = [ratio](std::int64_t v) {
      return static_cast<int>(std::floor(static_cast<double>(v) / ratio));
    };
    const auto high = [ratio](std::int64_t v) {
      return static_cast<int>(std::ceil(static_cast<double>(v) / ratio));
    };
    const QRect drawn(QPoint(low(device.Left), low(device.Top)), QPoint(high(device.Right) - 1, high(device.Bottom) - 1));
    if (toShow_.contains(drawn)) return;
    toShow_ |= drawn;
    box_.update(toShow_);
  }

  // Texts are measured and written in the box's font as the last repaint found it.
  TextCell MeasureCell(const std::string& text) override {
    const QFontMetrics metrics(font_);
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height(), metrics.ascent()};
  }

  void WriteCell(TPoint at, const TextCell& size, const std::string& text) override {
    const TPoint origin = Origin();
    const QRect target = InPicture(Painting() ? PaintedArea() : box_.picture_.Account().Area(), origin);
    const QRect cell(static_cast<int>(at.X - origin.X), static_cast<int>(at.Y - origin.Y), size.Width, size.Height);
    QImage picture = box_.PictureImage();
    {
      QPainter p(&picture);
      if (Painting()) p.setClipRegion(clip_);
      p.fillRect(cell, brush_);
      p.setFont(font_);
      p.setPen(textColor_);
      p.drawText(QPoint(cell.left(), cell.top() + size.Ascent), QString::fromStdString(text));
    }
    if (!Painting()) box_.update(cell & target);
  }

 private:
  // The box's point at the picture's corner.
  TPoint Origin() const { return {box_.picture_.Account().Area().Left, box_.picture_.Account().Area().Top}; }

  QtPaintBox& box_;
  QRect toShow_;
  QRegion clip_;
  QFont font_;
  QColor textColor_ = Qt::black;
  QColor brush_ = Qt::white;
};

QtPaintBox::QtPaintBox(QtApplication& application, TPaintBox& box)
    : QtControl(application, box), box_(box), canvas_(std::make_unique<ScreenCanvas>(*this)), hint_(*this) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  grabGesture(Qt::TapAndHoldGesture);
  grabGesture(Qt::PinchGesture);
  AddFocusFrame();
}

QtPaintBox::~QtPaintBox() = default;

TCanvas& QtPaintBox::Canvas() {
  return *canvas_;
}

// A new size makes the whole box be drawn afresh by OnPaint.
void QtPaintBox::BoundsChanged() {
  QtControl::BoundsChanged();
  if (picture_.Account().FollowSize(box_.Width(), box_.Height())) update();
}

void QtPaintBox::Repaint() {
  picture_.Account().MakeStale();
  QtControl::Repaint();
}

// An announcement is the window's status message, said even when the text is the same as
// before.
void QtPaintBox::AccessibleDescriptionChanged(bool announce) {
  setAccessibleDescription(QString::fromStdString(box_.AccessibleDescription()));
  if (announce) QtFormOf(box_.Owner()).Announce(box_.AccessibleDescription());
}

const BoxPicture& QtPaintBox::ShownPicture() {
  FollowShownPart();
  PaintStale();
  return picture_;
}

void QtPaintBox::Invalidate(const TRect& part) {
  picture_.Account().Invalidate(part);
  Schedule(kRepaint);
}

// The frame has come: what is stale of the box is drawn afresh and shown now, as a refresh does,
// the rest of the picture shown as it is.
void QtPaintBox::ShowOwn(unsigned what) {
  if (!(what & kRepaint)) return;
  FollowShownPart();
  TRect stale;
  for (const TRect& part : picture_.Account().Stale()) stale = Union(stale, part);
  if (stale.IsEmpty()) return;
  repaint(InPicture(stale, {placed_.Left, placed_.Top}));
}

void QtPaintBox::InvalidateScreen() {
  picture_.Account().MakeStale();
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
  picture_.Follow(ShownPart(), devicePixelRatioF(), Background());
}

void QtPaintBox::PaintStale() {
  picture_.PaintStale(Background(), [this](const std::vector<TRect>& parts, const TRect& bounds) {
    canvas_->BeginRepaint(parts, bounds);
    box_.Paint();
    canvas_->EndRepaint();
  });
}

QImage QtPaintBox::PictureImage() {
  Raster& pixels = picture_.Pixels();
  QImage image(reinterpret_cast<uchar*>(pixels.Pixels()), pixels.Width(), pixels.Height(),
               static_cast<qsizetype>(pixels.Width()) * 4, QImage::Format_RGB32);
  image.setDevicePixelRatio(picture_.Mapping().ratio);
  return image;
}

TColor QtPaintBox::Background() const {
  const QColor window = palette().color(QPalette::Window);
  return RGB(static_cast<std::uint8_t>(window.red()), static_cast<std::uint8_t>(window.green()),
             static_cast<std::uint8_t>(window.blue()));
}

// The hint stands whole inside the window's view, the viewport the box's widget lies in.
void QtPaintBox::ShowHint(QPoint at) {
  const std::string hint = box_.HintAt(placed_.Left + at.x(), placed_.Top + at.y());
  if (hint.empty()) {
    hint_.hide();
    return;
  }
  const QWidget& viewport = *parentWidget();
  hint_.ShowAt(QString::fromStdString(hint), mapToGlobal(at), QRect(viewport.mapToGlobal(QPoint()), viewport.size()));
}

void QtPaintBox::leaveEvent(QEvent* event) {
  hint_.hide();
  QWidget::leaveEvent(event);
}

void QtPaintBox::hideEvent(QHideEvent* event) {
  hint_.hide();
  QWidget::hideEvent(event);
}

bool QtPaintBox::event(QEvent* event) {
  if (PressAndHold(event) || Pinch(event)) return true;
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
  canvas_->Shown();
  FollowShownPart();
  if (!picture_.HasPixels()) return;
  PaintStale();
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.drawImage(0, 0, PictureImage());
}

}  // namespace qt

std::unique_ptr<PaintBoxPeer> MakePaintBoxPeer(ApplicationPeer& application, TPaintBox& box) {
  return std::make_unique<qt::QtPaintBox>(qt::QtApplicationOf(application), box);
}

}  // namespace platform
