#include "platform/qt/qt_hint.h"

#include <QToolTip>
#include <algorithm>

#include "platform/view/tip_place.h"

namespace platform::qt {

namespace {

// As long as Qt shows a tooltip of a line or two.
constexpr int kShownMilliseconds = 10000;

}  // namespace

QtHint::QtHint(QWidget& box) : QLabel(&box, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
  setObjectName("quildra-hint");
  setPalette(QToolTip::palette());
  setForegroundRole(QPalette::ToolTipText);
  setBackgroundRole(QPalette::ToolTipBase);
  setAutoFillBackground(true);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setMargin(2);
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  expiry_.setSingleShot(true);
  connect(&expiry_, &QTimer::timeout, this, &QWidget::hide);
}

void QtHint::ShowAt(const QString& text, QPoint pointer, const QRect& view) {
  setFont(parentWidget()->font());
  setText(text);
  // One line when the view holds it, else as many as the view's width takes.
  const int frame = 2 * (frameWidth() + margin());
  const int width = std::min(fontMetrics().horizontalAdvance(text) + frame + 1, view.width());
  const int height = heightForWidth(width);
  const TRect place = TipPlace({pointer.x(), pointer.y()}, width, height,
                               {view.left(), view.top(), view.right() + 1, view.bottom() + 1});
  setGeometry(static_cast<int>(place.Left), static_cast<int>(place.Top), static_cast<int>(place.Right - place.Left),
              static_cast<int>(place.Bottom - place.Top));
  show();
  raise();
  expiry_.start(kShownMilliseconds);
}

}  // namespace platform::qt
