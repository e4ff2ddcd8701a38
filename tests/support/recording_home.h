#pragma once

// A home of the window layer without a display, for the tests of the layer's shared code: it
// records what the layer asks of it (what each window and control shows, the error boxes, the
// event passes, the pauses) and keeps the display frames on a clock the test moves.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/font.h"
#include "platform/window/frames.h"
#include "platform/window/peers.h"
#include "tests/support/recording_canvas.h"

namespace platform {
class TControl;
class TPaintBox;
}  // namespace platform

namespace test_support {

// What a control's peer shows on the "screen": its place and size, its text.
struct ShownControl {
  std::int64_t left = 0;
  int top = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::string text;
  // An edit field's: the font its text is shown in, and whether the text shows whole.
  platform::TFont font;
  bool whole = true;
  // A button that is a switch: whether it shows pressed.
  bool down = false;
  // Whether it shows enabled, or greyed.
  bool enabled = true;
};

// What a window's peer shows.
struct ShownForm {
  std::string caption;
  std::vector<std::string> controls;  // names, in the order they were added
  std::vector<std::string> tabOrder;  // names, first first
  bool visible = false;
  // The client area's content and the part of it in view, as last told.
  std::int64_t contentWidth = 0;
  std::int64_t contentHeight = 0;
  platform::TRect view;
};

// A popup menu as it was opened: at which point of the window's view, over which control, with
// which items ("caption\tshortcut", "(coché)" after a checked one, "(grisé)" after a disabled
// one).
struct ShownMenu {
  std::string control;
  platform::TPoint at;
  std::vector<std::string> items;
};

// A file the save dialog was asked for.
struct SavedFile {
  std::string suggested;
  platform::TFileKind kind;
  std::string name;   // as the user chose it; empty when cancelled
  std::string bytes;  // written so far
  int parts = 0;      // how many writes
  bool committed = false;
};

class RecordingHome : public platform::ApplicationPeer {
 public:
  explicit RecordingHome(platform::TApplication& application);
  ~RecordingHome() override;

  // The home of the application the tests run in.
  static RecordingHome& Of(platform::TApplication& application);

  std::string ProgramPath() const override { return "/usr/bin/QUILDRA.bin"; }
  std::string DecimalSeparator() const override { return separator_; }
  void WatchRegionalSettings(std::function<void()> changed) override { settingsChanged_ = std::move(changed); }
  void Run(platform::TForm& mainForm) override;
  // An event pass: the frames let what they hold through when one is due; then what was
  // posted runs, and every event queued by `Queue`.
  void ProcessMessages() override;
  // A frame is due on the clock `Advance` moves.
  bool FrameDue() const override { return frames_.FrameDue(); }
  // A pause: recorded, and nothing waits.
  void Pause(std::int32_t milliseconds) override { pauses_.push_back(milliseconds); }
  void HandlersReturned() override;
  void ShowErrorBox(const std::string& caption, const std::string& text) override;
  void Post(std::function<void()> action) override { posted_.push_back(std::move(action)); }
  void Quit() override { ++quits_; }
  void PutImageOnClipboard(const platform::TClipboardImage& image) override { clipboardImages_.push_back(image); }
  void PutTextOnClipboard(const std::string& text) override { clipboardTexts_.push_back(text); }
  std::unique_ptr<platform::SaveFilePeer> CreateSaveFile(const std::string& suggested,
                                                         const platform::TFileKind& kind) override;

  // The display frames, on a clock that moves only with `Advance`.
  platform::Frames& Frames() { return frames_; }
  void Advance(std::chrono::milliseconds time) { now_ += time; }

  // Something the user does, handled at the next event pass.
  void Queue(std::function<void()> event) { queued_.push_back(std::move(event)); }
  // The regional settings change to a new decimal separator.
  void ChangeRegionalSettings(const std::string& separator);

  // What the screen shows of a control or a window, by name / caption.
  const ShownControl& Shown(const platform::TControl& control) const;
  const ShownForm& Shown(const platform::TForm& form) const;
  // The canvas of a paint box: everything drawn on it, OnPaint's drawing included. A repaint
  // clips it to the part of the box in view.
  RecordingCanvas& CanvasOf(const platform::TPaintBox& box) const;
  // How often the box was repainted through OnPaint.
  int Repaints(const platform::TPaintBox& box) const;

  // The error boxes shown, as "caption: text".
  const std::vector<std::string>& ErrorBoxes() const { return errorBoxes_; }
  int EventPasses() const { return passes_; }
  // The pauses asked of the home, in milliseconds.
  const std::vector<std::int32_t>& Pauses() const { return pauses_; }
  int Quits() const { return quits_; }

  // The menus opened, first first.
  const std::vector<ShownMenu>& Menus() const { return menus_; }
  void RecordMenu(ShownMenu menu) { menus_.push_back(std::move(menu)); }
  // What the clipboard was given.
  const std::vector<platform::TClipboardImage>& ClipboardImages() const { return clipboardImages_; }
  const std::vector<std::string>& ClipboardTexts() const { return clipboardTexts_; }
  // The save dialog's next answers: a name, or empty to cancel; with `failure`, the system
  // refuses the file's writes with that reason after `failAfterParts` parts.
  void AnswerSaveDialog(std::string name) { saveAnswer_ = std::move(name); }
  void FailWrites(std::string reason, int failAfterParts = 0) {
    failure_ = std::move(reason);
    failAfterParts_ = failAfterParts;
  }
  // Every file asked for, cancelled ones included, first first.
  const std::vector<SavedFile>& SavedFiles() const { return savedFiles_; }

 private:
  platform::TApplication& application_;
  std::chrono::nanoseconds now_{};
  platform::Frames frames_;
  std::string separator_ = ",";
  std::function<void()> settingsChanged_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> queued_;
  std::vector<std::string> errorBoxes_;
  std::vector<std::int32_t> pauses_;
  int passes_ = 0;
  int quits_ = 0;
  std::vector<ShownMenu> menus_;
  std::vector<platform::TClipboardImage> clipboardImages_;
  std::vector<std::string> clipboardTexts_;
  std::string saveAnswer_;
  std::string failure_;
  int failAfterParts_ = 0;
  std::vector<SavedFile> savedFiles_;
};

}  // namespace test_support
