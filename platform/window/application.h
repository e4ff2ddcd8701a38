#pragma once

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/window/notify_event.h"

class QApplication;
class QObject;

namespace platform {

class FramePacer;
class TForm;

// Shows an error to the user: receives the box's caption and its text.
using TErrorBox = std::function<void(const std::string& caption, const std::string& text)>;

// The application: start-up, the event loop, and the boundary at which every exception that
// a handler raises is caught and shown in an error box, after which the program goes on.
class TApplication : public TObject {
 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize();

  // Builds a window of class FormClass, stores it in `reference` and runs its creation
  // handler. The first window created becomes the main window.
  template <class FormClass>
  void CreateForm(FormClass*& reference) {
    auto form = std::make_unique<FormClass>();
    reference = form.get();
    AdoptForm(std::move(form));
  }

  // Shows the main window and handles events until it is closed.
  void Run();
  // Handles every pending event, then returns without waiting. Called many times a frame
  // (a run at full speed), it lets the window repaint at most once per display frame:
  // input is handled at every call, and the next frame shows the latest state.
  void ProcessMessages();

  // Whether repaints are held back until the next frame (see ProcessMessages), and a state to
  // apply when they are let through.
  bool PaintingHeld() const;
  void AtNextFrame(QObject* owner, std::function<void()> apply);

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  TForm* MainForm() const { return mainForm_; }

  // Runs a handler. What it throws is caught here, shown in the error box, and the program
  // goes on.
  template <class Handler>
  void Dispatch(Handler&& handler) noexcept {
    if (auto message = Invoke(std::forward<Handler>(handler))) ShowException(*message);
  }

  // Runs a handler and returns the message of what it threw, for the caller to report.
  template <class Handler>
  std::optional<std::string> Invoke(Handler&& handler) noexcept {
    HandlerScope scope(*this);
    try {
      handler();
    } catch (const Exception& e) {
      return e.Message();
    } catch (const std::bad_alloc&) {
      return EOutOfMemory().Message();
    } catch (const std::exception& e) {
      return std::string(e.what());
    } catch (...) {
      return std::string("Erreur inattendue");
    }
    return std::nullopt;
  }

  // The error box: the message with the closing full stop rule, the title as caption, the
  // stop icon and a single OK button.
  void ShowException(const std::string& message) noexcept;
  // The same, once the current event (a repaint, say) is over.
  void ShowExceptionLater(const std::string& message);
  // Replaces the error box, for tests.
  void SetErrorBox(TErrorBox box) { errorBox_ = std::move(box); }

  // True while a handler runs. A window closed meanwhile closes once the outermost handler
  // has returned.
  bool InHandler() const { return handlerDepth_ > 0; }
  void DeferClose(TForm& form);

  // Called when the main window has really closed.
  void MainFormClosed();

 private:
  class HandlerScope {
   public:
    explicit HandlerScope(TApplication& app) : app_(app) { ++app_.handlerDepth_; }
    ~HandlerScope() { app_.LeaveHandler(); }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

   private:
    TApplication& app_;
  };

  void AdoptForm(std::unique_ptr<TForm> form);
  void LeaveHandler() noexcept;
  void ReadRegionalSettings();

  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<QObject> settingsWatch_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  std::string title_;
  TErrorBox errorBox_;
  int handlerDepth_ = 0;
  std::unique_ptr<FramePacer> pacer_;
  std::vector<TForm*> closePending_;
};

// The one application object of the program.
extern TApplication* Application;

// The title shown for the program: the executable's file name without its directory, cut at
// its first ".", with every character after the first one in lower case.
std::string TitleFromExecutablePath(const std::string& path);

}  // namespace platform
