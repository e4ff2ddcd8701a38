#pragma once

#include <QApplication>
#include <functional>
#include <memory>
#include <string>

#include "platform/qt/frame_pacer.h"
#include "platform/window/peers.h"

namespace platform::qt {

// The application on the Qt desktop: the QApplication, its event loop, the frame pacing of
// repaints, the error box and the regional settings.
class QtApplication : public ApplicationPeer {
 public:
  QtApplication(int& argc, char** argv);
  ~QtApplication() override;

  std::string ProgramPath() const override;
  std::string DecimalSeparator() const override;
  void WatchRegionalSettings(std::function<void()> changed) override;
  void Run(TForm& mainForm) override;
  void ProcessMessages() override;
  void HandlersReturned() override;
  void ShowErrorBox(const std::string& caption, const std::string& text) override;
  void Post(std::function<void()> action) override;
  void Quit() override;

  FramePacer& Pacer() { return pacer_; }

 private:
  std::unique_ptr<QApplication> qt_;
  FramePacer pacer_;
  std::unique_ptr<QObject> settingsWatch_;
};

// The application's peer of this home.
QtApplication& TheQtApplication();

}  // namespace platform::qt
