#include "platform/qt/qt_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "platform/qt/qt_announcer.h"
#include "platform/qt/qt_client_area.h"
#include "platform/qt/qt_control.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_paint_box.h"
#include "platform/qt/qt_application.h"
#include "platform/view/rectangles.h"
#include "platform/window/control.h"

namespace platform {

namespace qt {

QtForm& QtFormOf(const TForm& form) {
  return static_cast<QtForm&>(form.Peer());
}

QWidget& WidgetOf(const TControl& control) {
  return dynamic_cast<QWidget&>(control.Peer());
}

QRect ToWidgetGeometry(const TRect& inView) {
  const TRect r = WithinReach(inView, QWIDGETSIZE_MAX);
  return {static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Right - r.Left),
          static_cast<int>(r.Bottom - r.Top)};
}

QtForm::QtForm(TForm& form)
    : form_(form),
      client_(new QtClientArea(form, this)),  // owned by this window
      announcer_(new Announcer(this)) {       // owned by this window
  auto* layout = new QVBoxLayout(this);        // owned by this window
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(client_);
  AppearanceChanged();
}

QtForm::~QtForm() = default;

QWidget& QtForm::ClientArea() const {
  return *client_->viewport();
}

QAbstractScrollArea& QtForm::ScrollArea() const {
  return *client_;
}

void QtForm::Announce(const std::string& message) {
  announcer_->Announce(QString::fromStdString(message));
}

void QtForm::CaptionChanged() {
  setWindowTitle(QString::fromStdString(form_.Caption()));
}

void QtForm::BoundsChanged() {
  move(form_.Left(), form_.Top());
  resize(form_.Width(), form_.Height());
  FitOuterSizeToFrame();
}

// The form's bounds are the outer size; the frame a window manager draws is known once the
// window is on the screen.
void QtForm::FitOuterSizeToFrame() {
  const QSize frame = frameGeometry().size() - geometry().size();
  resize(std::max(0, form_.Width() - frame.width()), std::max(0, form_.Height() - frame.height()));
}

void QtForm::AppearanceChanged() {
  QPalette p = client_->viewport()->palette();
  p.setColor(QPalette::Window, ToQColor(form_.Color()));
  client_->viewport()->setPalette(p);
  setFont(ToQFont(form_.Font()));
}

void QtForm::IconChanged() {
  const QIcon icon = form_.Icon() ? QIcon(QPixmap(form_.Icon())) : QIcon();
  setWindowIcon(icon);
  QApplication::setWindowIcon(icon);
}

void QtForm::ControlAdded(TControl& control) {
  QWidget& widget = WidgetOf(control);
  if (control.DrawnByWindow()) {
    if (firstWindowedControl_) widget.stackUnder(firstWindowedControl_);
  } else if (!firstWindowedControl_) {
    firstWindowedControl_ = &widget;
  }
  widget.show();
}

// The bars follow at once; the controls' places in the view as the frames allow.
void QtForm::ScrollChanged() {
  client_->FollowForm();
  for (const auto& control : form_.Controls()) control->Peer().BoundsChanged();
}

void QtForm::TabOrderChanged(const std::vector<TControl*>& order) {
  firstTabStop_ = order.empty() ? nullptr : &WidgetOf(*order.front());
  // A control the window draws (a paint box) takes the focus only when it is in the order.
  for (const TControl* control : order) {
    if (control->DrawnByWindow()) WidgetOf(*control).setFocusPolicy(Qt::StrongFocus);
  }
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(&WidgetOf(*order[i - 1]), &WidgetOf(*order[i]));
  }
}

void QtForm::Show() {
  show();
}

void QtForm::Close() {
  close();
}

bool QtForm::Visible() const {
  return isVisible();
}

void QtForm::InvalidatePaintBoxes() {
  for (const auto& control : form_.Controls()) {
    if (auto* box = dynamic_cast<QtPaintBox*>(&control->Peer())) box->InvalidateScreen();
  }
}

bool QtForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Expose:
      // The window was uncovered, restored or shown again: what it shows of the paint boxes is
      // drawn afresh by their paint handlers.
      if (watched == windowHandle() && windowHandle()->isExposed()) {
        if (!fittedToFrame_) {
          fittedToFrame_ = true;
          FitOuterSizeToFrame();
        }
        InvalidatePaintBoxes();
      }
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

void QtForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!watchingWindow_ && windowHandle()) {
    windowHandle()->installEventFilter(this);
    watchingWindow_ = true;
  }
  // The keyboard focus goes to the first tab stop, as if the user had pressed Tab: an edit
  // field has its whole text selected. The window is not active yet, so the field receives the
  // focus only when the window is, and keeps the selection made now.
  if (!focusWidget() && firstTabStop_) {
    firstTabStop_->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(firstTabStop_)) edit->selectAll();
  }
}

void QtForm::closeEvent(QCloseEvent* event) {
  if (!form_.CloseRequested()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
  form_.Closed();
}

}  // namespace qt

std::unique_ptr<FormPeer> MakeFormPeer(ApplicationPeer&, TForm& form) {
  return std::make_unique<qt::QtForm>(form);
}

}  // namespace platform
