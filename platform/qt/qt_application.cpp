#include "platform/qt/qt_application.h"

#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <ctime>
#include <thread>

#include "platform/qt/qt_session.h"
#include "platform/window/application.h"
#include "platform/window/form.h"

namespace platform {

namespace qt {

namespace {

// The monotonic time at the last tick of the system.
std::chrono::nanoseconds CoarseNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Runs `changed` whenever the desktop says the regional settings changed.
class SettingsWatch : public QObject {
 public:
  explicit SettingsWatch(std::function<void()> changed) : changed_(std::move(changed)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LocaleChange) changed_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> changed_;
};

// The QApplication, in the session's surroundings.
std::unique_ptr<QApplication> MakeQApplication(int& argc, char** argv) {
  UseOnlyTheSessionsBus();
  auto application = std::make_unique<QApplication>(argc, argv);
  SpeakFrench(*application);
  return application;
}

}  // namespace

QtApplication::QtApplication(int& argc, char** argv)
    : qt_(MakeQApplication(argc, argv)),
      frames_([] { return std::chrono::steady_clock::now().time_since_epoch(); }) {
  qt_->installEventFilter(&repaints_);
  QApplication::setQuitOnLastWindowClosed(false);
  // The classic look the window was designed with: sunken edit fields, raised buttons.
  QApplication::setStyle(QStringLiteral("Windows"));
}

QtApplication::~QtApplication() {
  settingsWatch_.reset();
}

std::string QtApplication::ProgramPath() const {
  return QCoreApplication::applicationFilePath().toStdString();
}

std::string QtApplication::DecimalSeparator() const {
  return QLocale::system().decimalPoint().toStdString();
}

void QtApplication::WatchRegionalSettings(std::function<void()> changed) {
  settingsWatch_ = std::make_unique<SettingsWatch>(std::move(changed));
  qt_->installEventFilter(settingsWatch_.get());
}

void QtApplication::Run(TForm& mainForm) {
  mainForm.Show();
  QApplication::exec();
}

void QtApplication::ProcessMessages() {
  if (CoarseNow() - lastPass_ < passInterval_) return;
  frames_.Pass();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // The handler that called goes on: what it changes from now on waits for the next frame,
  // rather than being shown change by change until its next pass.
  frames_.Hold();
  lastPass_ = CoarseNow();
}

// A pass is due, and the frames let it show what they hold.
bool QtApplication::FrameDue() const {
  return CoarseNow() - lastPass_ >= passInterval_ && frames_.FrameDue();
}

// The thread sleeps: nothing is drawn or handled until the pause is over.
void QtApplication::Pause(std::int32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void QtApplication::HandlersReturned() {
  frames_.Release();
}

void QtApplication::ShowErrorBox(const std::string& caption, const std::string& text) {
  frames_.Release();
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void QtApplication::Post(std::function<void()> action) {
  QTimer::singleShot(0, qt_.get(), std::move(action));
}

void QtApplication::Quit() {
  QCoreApplication::quit();
}

}  // namespace qt

std::unique_ptr<ApplicationPeer> CreateApplicationPeer(TApplication&, int& argc, char** argv) {
  return std::make_unique<qt::QtApplication>(argc, argv);
}

}  // namespace platform
