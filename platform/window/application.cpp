#include "platform/window/application.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include "platform/runtime/number_text.h"
#include "platform/window/form.h"
#include "platform/window/frame_pacer.h"

namespace platform {

TApplication* Application = nullptr;

namespace {

// Reads the regional settings again whenever the desktop says they changed.
class SettingsWatch : public QObject {
 public:
  explicit SettingsWatch(std::function<void()> reread) : reread_(std::move(reread)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LocaleChange) reread_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> reread_;
};

}  // namespace

std::string TitleFromExecutablePath(const std::string& path) {
  QString name = QFileInfo(QString::fromStdString(path)).fileName();
  const qsizetype dot = name.indexOf(u'.');
  if (dot >= 0) name.truncate(dot);
  if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
  return name.toStdString();
}

TApplication::TApplication(int& argc, char** argv)
    : qt_(std::make_unique<QApplication>(argc, argv)), pacer_(std::make_unique<FramePacer>()) {
  Application = this;
  qt_->installEventFilter(pacer_.get());
  QApplication::setQuitOnLastWindowClosed(false);
  // The classic look the window was designed with: sunken edit fields, raised buttons.
  QApplication::setStyle(QStringLiteral("Windows"));
  title_ = TitleFromExecutablePath(QCoreApplication::applicationFilePath().toStdString());
}

TApplication::~TApplication() {
  forms_.clear();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
  ReadRegionalSettings();
  settingsWatch_ = std::make_unique<SettingsWatch>([this] { ReadRegionalSettings(); });
  qt_->installEventFilter(settingsWatch_.get());
}

void TApplication::ReadRegionalSettings() {
  SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  TForm& adopted = *form;
  forms_.push_back(std::move(form));
  if (!mainForm_) mainForm_ = &adopted;
  adopted.DoCreate();
}

void TApplication::Run() {
  if (!mainForm_) return;
  mainForm_->show();
  QApplication::exec();
}

void TApplication::ProcessMessages() {
  pacer_->ProcessEvents();
}

bool TApplication::PaintingHeld() const {
  return pacer_->Holding();
}

void TApplication::AtNextFrame(QObject* owner, std::function<void()> apply) {
  pacer_->AtNextFrame(owner, std::move(apply));
}

void TApplication::ShowException(const std::string& message) noexcept {
  try {
    pacer_->Release();
    const std::string text = MessageBoxText(message);
    if (errorBox_) {
      errorBox_(title_, text);
      return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title_), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
  } catch (...) {
    // Nothing more can be done for an error that cannot even be shown.
  }
}

void TApplication::ShowExceptionLater(const std::string& message) {
  QTimer::singleShot(0, qt_.get(), [this, message] { ShowException(message); });
}

void TApplication::DeferClose(TForm& form) {
  for (TForm* pending : closePending_) {
    if (pending == &form) return;
  }
  closePending_.push_back(&form);
}

void TApplication::LeaveHandler() noexcept {
  if (--handlerDepth_ > 0) return;
  pacer_->Release();
  if (closePending_.empty()) return;
  const std::vector<TForm*> pending = std::exchange(closePending_, {});
  for (TForm* form : pending) form->close();
}

void TApplication::MainFormClosed() {
  QCoreApplication::quit();
}

}  // namespace platform
