#pragma once

#include <QApplication>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/qt/held_repaints.h"
#include "platform/window/frames.h"
#include "platform/window/peers.h"

namespace platform::qt {

// The application on the Qt desktop: the QApplication, its event loop, the display frames, the
// error box and the regional settings. While a handler goes on between event passes (a run),
// the frames hold: the windows' repaints and the controls' new places, sizes and texts wait
// for the next frame; the handler returning or an error box lets them through at once.
class QtApplication : public ApplicationPeer {
 public:
  QtApplication(int& argc, char** argv);
  ~QtApplication() override;

  std::string ProgramPath() const override;
  std::string DecimalSeparator() const override;
  void WatchRegionalSettings(std::function<void()> changed) override;
  void Run(TForm& mainForm) override;
  void ProcessMessages() override;
  bool FrameDue() const override;
  void Pause(std::int32_t milliseconds) override;
  void HandlersReturned() override;
  void ShowErrorBox(const std::string& caption, const std::string& text) override;
  void Post(std::function<void()> action) override;
  void Quit() override;
  void PutImageOnClipboard(const TClipboardImage& image) override;
  void PutTextOnClipboard(const std::string& text) override;
  std::unique_ptr<SaveFilePeer> CreateSaveFile(const std::string& suggested, const TFileKind& kind) override;

  platform::Frames& Frames() { return frames_; }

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
  platform::Frames frames_;
  HeldRepaints repaints_{frames_};
  std::unique_ptr<QObject> settingsWatch_;
  std::chrono::microseconds passInterval_ = kEventPassInterval;
  std::chrono::nanoseconds lastPass_{};
};

// The home's application, which every peer of this home is made with (Make…Peer).
inline QtApplication& QtApplicationOf(ApplicationPeer& application) {
  return static_cast<QtApplication&>(application);
}

}  // namespace platform::qt
