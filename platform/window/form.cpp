#include "platform/window/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "platform/window/application.h"
#include "platform/window/control.h"
#include "platform/window/paint_box.h"

namespace platform {

TForm::TForm()
    : scroll_(new QScrollArea(this)),    // owned by this window
      client_(new QWidget) {             // owned by the scroll area once set below
  auto* layout = new QVBoxLayout(this);  // owned by this window
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setWidgetResizable(false);
  scroll_->setWidget(client_);
  scroll_->viewport()->installEventFilter(this);
  client_->setAutoFillBackground(true);
  SetColor(color_);
  SetFont(font_);
}

TForm::~TForm() = default;

void TForm::SetBounds(int left, int top, int width, int height) {
  outerWidth_ = width;
  outerHeight_ = height;
  move(left, top);
  resize(width, height);
  FitOuterSizeToFrame();
}

void TForm::FitOuterSizeToFrame() {
  const QSize frame = frameGeometry().size() - geometry().size();
  resize(std::max(0, outerWidth_ - frame.width()), std::max(0, outerHeight_ - frame.height()));
}

void TForm::SetColor(TColor color) {
  color_ = color;
  QPalette p = client_->palette();
  p.setColor(QPalette::Window, ToQColor(color));
  client_->setPalette(p);
  scroll_->viewport()->setPalette(p);
}

void TForm::SetFont(const TFont& font) {
  font_ = font;
  setFont(ToQFont(font));
}

void TForm::SetIcon(const char* const* xpm) {
  const QIcon icon{QPixmap(xpm)};
  setWindowIcon(icon);
  QApplication::setWindowIcon(icon);
}

void TForm::DoCreate() {
  ChainTabOrder();
  if (OnCreate) Application->Dispatch([this] { OnCreate(this); });
}

void TForm::Adopt(QWidget* control, bool drawnByWindow) {
  if (drawnByWindow) {
    if (firstWindowedControl_) control->stackUnder(firstWindowedControl_);
  } else if (!firstWindowedControl_) {
    firstWindowedControl_ = control;
  }
  control->installEventFilter(this);
  control->show();
  UpdateClientExtent();
}

void TForm::SetTabOrder(QWidget* control, int index) {
  std::erase_if(tabStops_, [control](const auto& stop) { return stop.second == control; });
  tabStops_.emplace_back(index, control);
}

void TForm::ChainTabOrder() {
  std::stable_sort(tabStops_.begin(), tabStops_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < tabStops_.size(); ++i) {
    QWidget::setTabOrder(tabStops_[i - 1].second, tabStops_[i].second);
  }
}

void TForm::UpdateClientExtent() {
  int right = 0;
  int bottom = 0;
  for (QObject* child : client_->children()) {
    auto* control = qobject_cast<QWidget*>(child);
    if (!control || control->isHidden()) continue;
    right = std::max(right, control->geometry().right() + 1);
    bottom = std::max(bottom, control->geometry().bottom() + 1);
  }
  const QSize visible = scroll_->viewport()->size();
  client_->resize(std::clamp(std::max(right, visible.width()), 0, kMaxControlExtent),
                  std::clamp(std::max(bottom, visible.height()), 0, kMaxControlExtent));
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
      if (watched != windowHandle()) UpdateClientExtent();
      break;
    case QEvent::Expose:
      // The window was uncovered, restored or shown again: what it shows of the paint boxes
      // is drawn afresh by their paint handlers.
      if (watched == windowHandle() && windowHandle()->isExposed()) {
        // The frame a window manager draws is known once the window is first on screen.
        if (!fittedToFrame_) {
          fittedToFrame_ = true;
          FitOuterSizeToFrame();
        }
        for (QObject* child : client_->children()) {
          if (auto* box = dynamic_cast<TPaintBox*>(child)) box->InvalidateScreen();
        }
      }
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!watchingWindow_ && windowHandle()) {
    windowHandle()->installEventFilter(this);
    watchingWindow_ = true;
  }
  if (!focusWidget() && !tabStops_.empty()) tabStops_.front().second->setFocus(Qt::TabFocusReason);
}

void TForm::closeEvent(QCloseEvent* event) {
  if (Application && Application->InHandler()) {
    // A running handler (a run lets events through) finishes first.
    event->ignore();
    Application->DeferClose(*this);
    return;
  }
  QWidget::closeEvent(event);
  if (Application && Application->MainForm() == this) Application->MainFormClosed();
}

}  // namespace platform
