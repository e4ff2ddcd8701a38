#include <QKeyEvent>
#include <QPushButton>

#include "platform/qt/qt_control.h"
#include "platform/qt/qt_application.h"
#include "platform/window/button.h"

namespace platform {

namespace qt {

namespace {

class QtButton : public QtControl<QPushButton, ButtonPeer> {
 public:
  // The width of the classic style's sunken frame of a pressed button.
  static constexpr int kSunkenFrame = 2;

  QtButton(QtApplication& application, TButton& button) : QtControl(application, button), button_(button) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    // A switch shows the state its handler leaves, whatever Qt made of the click.
    connect(this, &QPushButton::clicked, this, [this] {
      button_.Click();
      DownChanged();
    });
  }

  void CaptionChanged() override { setText(QString::fromStdString(button_.Caption())); }
  // A switch is a checkable button: it shows pressed while down, and assistive technologies
  // hear a toggle button, checked or not.
  void DownChanged() override {
    setCheckable(button_.AllowDown());
    setChecked(button_.Down());
  }

 protected:
  // A switch that is down keeps its sunken frame in sight with the focus: the ring runs just
  // inside that frame, around the lighter face.
  QRect FocusRing() const override {
    return isChecked() ? rect().adjusted(kSunkenFrame, kSunkenFrame, -kSunkenFrame, -kSunkenFrame) : rect();
  }

  // Enter clicks the button that has the focus, as the space bar does.
  void keyPressEvent(QKeyEvent* event) override {
    if (!event->isAutoRepeat() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }

 private:
  TButton& button_;
};

}  // namespace

}  // namespace qt

std::unique_ptr<ButtonPeer> MakeButtonPeer(ApplicationPeer& application, TButton& button) {
  return std::make_unique<qt::QtButton>(qt::QtApplicationOf(application), button);
}

}  // namespace platform
