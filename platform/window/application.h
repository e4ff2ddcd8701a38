#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/window/notify_event.h"
#include "platform/window/services.h"

namespace platform {

class ApplicationPeer;
class TForm;

// Shows an error to the user: receives the box's caption and its text.
using TErrorBox = std::function<void(const std::string& caption, const std::string& text)>;
// Takes the place of the pause after a toss: receives the delay asked, in milliseconds.
using TPause = std::function<void(std::int32_t milliseconds)>;

// The application: start-up, the event loop, and the boundary at which every exception that a
// handler raises is caught and shown in an error box, after which the program goes on.
class TApplication : public TObject {
 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Reads the regional settings (the decimal separator of the number texts), and again
  // whenever the desktop says they changed.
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
  // Handles every pending event, then returns without waiting. It is called after every toss
  // of a run, up to millions of times a second: it costs next to nothing when there is
  // nothing to handle, and the window repaints at most once per display frame, showing the
  // latest state.
  void ProcessMessages();
  // Whether the next ProcessMessages shows a frame. Until then what a handler that goes on
  // changes is not seen: it may wait for this answer to set its displays.
  bool FrameDue() const;
  // The pause after a toss, `milliseconds` long, as the home makes it: on the desktop the
  // thread sleeps, nothing drawn or handled meanwhile; in the page the browser goes on.
  // Returns at once for 0 or less.
  void Pause(std::int32_t milliseconds);

  // The clipboard: a picture (the page offers it as PNG), or a text.
  void CopyImage(const TClipboardImage& image);
  void CopyText(const std::string& text);
  // Saves a file: on the desktop under a name the user chooses in the usual dialog (`suggested`
  // proposed), in the page as a download named `suggested`. `nextPart` appends the file's next
  // part to its argument and returns false after the last; between two parts the events are
  // handled (ProcessMessages), so that a long file freezes nothing. Returns false when the user
  // cancelled, having written nothing. A file that cannot be written throws the error
  // SaveFailedMessage writes, and whatever stood under that name before is left as it was.
  bool SaveFile(const std::string& suggested, const TFileKind& kind,
                const std::function<bool(std::string& part)>& nextPart);

  const std::string& Title() const { return title_; }
  TForm* MainForm() const { return mainForm_; }

  // Runs a handler. What it throws is caught here and shown in the error box, and the
  // program goes on.
  template <class Handler>
  void Dispatch(Handler&& handler) noexcept {
    HandlerScope scope(*this);
    if (auto message = Catch(handler)) ShowException(*message);
  }

  // Runs a handler and returns the message of what it threw, for the caller to report.
  template <class Handler>
  std::optional<std::string> Invoke(Handler&& handler) noexcept {
    HandlerScope scope(*this);
    return Catch(handler);
  }

  // The error box: the message with the closing full stop rule, the title as caption, the
  // stop icon and a single OK button. It waits for OK.
  void ShowException(const std::string& message) noexcept;

  // The end of a repaint through a paint handler, with what the handler threw. A failure is
  // shown once the repaint is over, unless the window has just shown that very message (a
  // mistake in a field is reported once, not again by the repaint that closing its box
  // brings). After a repaint that succeeded, any failure is reported again.
  void RepaintDone(const std::optional<std::string>& error);

  // Replaces the error box, for tests.
  void SetErrorBox(TErrorBox box) { errorBox_ = std::move(box); }
  // Replaces the pause, for tests: `pause` receives every delay asked, 0 and negative ones
  // included, and nothing pauses.
  void SetPause(TPause pause) { pause_ = std::move(pause); }

  // True while a handler runs.
  bool InHandler() const { return handlerDepth_ > 0; }
  // Closes `form` once the outermost handler has returned, and its error box is dismissed.
  void DeferClose(TForm& form);
  // Ends the event loop (the main window has closed).
  void Terminate();

  ApplicationPeer& Peer() const { return *peer_; }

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

  template <class Handler>
  static std::optional<std::string> Catch(Handler& handler) noexcept {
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

  void AdoptForm(std::unique_ptr<TForm> form);
  void LeaveHandler() noexcept;
  void ReadRegionalSettings();

  std::unique_ptr<ApplicationPeer> peer_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  std::string title_;
  TErrorBox errorBox_;
  TPause pause_;
  int handlerDepth_ = 0;
  std::vector<TForm*> closePending_;
  std::optional<std::string> lastShownMessage_;
};

// The one application object of the program.
extern TApplication* Application;

// The title shown for the program: the executable's file name without its directory, cut at
// its first ".", with its first character unchanged and every later one in lower case.
std::string TitleFromExecutablePath(const std::string& path);

}  // namespace platform
