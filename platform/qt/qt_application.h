#pragma once

#include <QApplication>
#include <chrono>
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

  // Shortest time between two passes of the event loop during a run. Within it,
  // ProcessMessages only reads the clock: a run at full speed does not pay a pass per toss.
  // The clock is the kernel's coarse one, which moves on at every tick of the system (1 to
  // 4 ms): input then waits at most a tick, which no one can tell, and a run at full speed
  // reads it in a few nanoseconds where the precise clock costs some thirty.
  static constexpr std::chrono::microseconds kEventPassInterval{1000};
  // Tests that watch every toss have every call make a pass.
  void SetEventPassInterval(std::chrono::microseconds interval) { passInterval_ = interval; }

 private:
  std::unique_ptr<QApplication> qt_;
  FramePacer pacer_;
  std::unique_ptr<QObject> settingsWatch_;
  std::chrono::microseconds passInterval_ = kEventPassInterval;
  std::chrono::nanoseconds lastPass_{};
};

// The application's peer of this home.
QtApplication& TheQtApplication();

}  // namespace platform::qt
