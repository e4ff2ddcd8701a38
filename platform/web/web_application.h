#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/web/event_loop.h"
#include "platform/web/page_aside.h"
#include "platform/window/frames.h"
#include "platform/window/peers.h"

namespace platform::web {

// What the page's events are aimed at, by its handle.
class PageTarget {
 public:
  virtual void Clicked() {}
  virtual void TextTyped(std::string text) { (void)text; }
  virtual void PaintRequested() {}
  // The part of the page in view changed: scrolled, resized, or at another pixel ratio.
  virtual void ViewChanged() {}
  // The pointer rests on, or a finger touches, the point (x, y) of the element.
  virtual void HintRequested(int x, int y) {
    (void)x;
    (void)y;
  }
  // The user asks for the element's menu: at (x, y) of the element, or from the keyboard.
  virtual void MenuRequested(bool atPoint, int x, int y) {
    (void)atPoint;
    (void)x;
    (void)y;
  }
  // The item `index` of a menu was chosen.
  virtual void ItemChosen(int index) { (void)index; }
  // Keys pressed on the element, written as a menu writes a shortcut ("Ctrl+C", "Left").
  virtual void ShortCutPressed(const std::string& keys) { (void)keys; }
  // The keyboard moved the focus to the element.
  virtual void FocusedByKeyboard() {}
  // A zoom on the element around its point (x, y), by `factor`.
  virtual void ZoomRequested(int x, int y, double factor) {
    (void)x;
    (void)y;
    (void)factor;
  }

 protected:
  ~PageTarget() = default;
};

// The application in the browser's page: the page's event loop, the pacing of what the page
// shows, the pause between tosses, the error box and the page's language.
//
// A run at full speed changes the window's texts and bars after every toss: the page's elements
// are written once per display frame only, just before the browser gets its turn, with the
// latest state. The page is written at once whenever the program waits for events or opens a
// box, and before a pause when a frame is due or the pause is as long as a frame.
//
// Until its loop runs, the program is starting: it makes its windows and controls, measures
// and lays them out, all in one stretch that would freeze the page. It lets the browser run
// (input, painting) every few milliseconds, at each new element and before its main window is
// shown.
class WebApplication : public ApplicationPeer {
 public:
  WebApplication(TApplication& application, int argc, char** argv);
  ~WebApplication() override;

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

  // The page's frames hold always: what the program changes is written to the page when it is
  // shown, once per frame at most.
  platform::Frames& Frames() { return frames_; }
  // Writes to the page now what was held back for the next frame.
  void ShowPending();

  // The page's events aimed at the handle `handle` reach `target`; while the program starts, a
  // new element is where the browser may get its turn.
  void AddTarget(std::int32_t handle, PageTarget& target);
  void RemoveTarget(std::int32_t handle);
  // A target told of every change of the page's view (the windows).
  void AddView(PageTarget& view);
  void RemoveView(PageTarget& view);

  // Queues a paint request for the handle `target`.
  void RequestPaint(std::int32_t target) { loop_.RequestPaint(target); }

 private:
  void Handle(const Event& event);
  void TurnWhileStarting();
  PageTarget* Target(std::int32_t handle) const;

  TApplication& application_;
  std::string programName_;
  std::function<void()> regionalSettingsChanged_;
  std::unordered_map<std::int32_t, PageTarget*> targets_;
  std::vector<PageTarget*> views_;
  platform::Frames frames_;
  EventLoop loop_;
  // The second copy of the program, installed (platform::SetAside) where the browser can run it.
  PageAside aside_;
  bool starting_ = true;
  double lastTurn_;  // when the browser last had its turn while the program started, in milliseconds
};

// The home's application, which every peer of this home is made with (Make…Peer).
inline WebApplication& WebApplicationOf(ApplicationPeer& application) {
  return static_cast<WebApplication&>(application);
}

}  // namespace platform::web
