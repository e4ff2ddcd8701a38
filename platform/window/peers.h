#pragma once

// What each home of the window layer (the Qt desktop, the browser's page) provides for the
// application: its peer, the clipboard, saving a file, and measuring and writing texts. The
// shared classes keep the state of the application, the windows and the controls; a peer shows
// one of them on the screen and passes the user's actions back to it. A window, each kind of
// control and a menu declare their own peer beside them (form.h, button.h…), with the function
// each home defines to make it. Only the homes include this.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/view/box_picture.h"
#include "platform/view/canvas.h"
#include "platform/view/raster.h"
#include "platform/window/services.h"

namespace platform {

class TApplication;
class TForm;
struct TFont;

// A file being saved. Write adds bytes; Commit makes the file whole under its name. A file
// dropped before Commit leaves nothing behind and whatever stood under its name untouched. Both
// throw, with SaveFailedMessage's text, when the system refuses.
class SaveFilePeer {
 public:
  virtual ~SaveFilePeer() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Commit() = 0;
};

class ApplicationPeer {
 public:
  virtual ~ApplicationPeer() = default;
  // The path of the program (an executable, a page), for the title.
  virtual std::string ProgramPath() const = 0;
  // The decimal separator of the user's regional settings, "." when they cannot be read; and
  // a call for whenever they change.
  virtual std::string DecimalSeparator() const = 0;
  virtual void WatchRegionalSettings(std::function<void()> changed) = 0;
  // Shows the main window and handles events until Quit.
  virtual void Run(TForm& mainForm) = 0;
  virtual void ProcessMessages() = 0;
  // Whether the next ProcessMessages shows a frame; it costs next to nothing while none is due.
  virtual bool FrameDue() const = 0;
  // The pause after a toss, `milliseconds` > 0 long: the desktop suspends the thread, the page
  // lets the browser go on.
  virtual void Pause(std::int32_t milliseconds) = 0;
  // The outermost handler has returned: what was held back for the next frame can show.
  virtual void HandlersReturned() = 0;
  // The modal error box; returns once it is dismissed.
  virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
  // The clipboard. The page's browser may refuse it: the user is then told so.
  virtual void PutImageOnClipboard(const TClipboardImage& image) = 0;
  virtual void PutTextOnClipboard(const std::string& text) = 0;
  // A file to save, named as the user chooses (the desktop's dialog, `suggested` proposed) or
  // downloaded as `suggested` (the page); null when the user cancels.
  virtual std::unique_ptr<SaveFilePeer> CreateSaveFile(const std::string& suggested, const TFileKind& kind) = 0;
  // Runs `action` once the event being handled is over.
  virtual void Post(std::function<void()> action) = 0;
  virtual void Quit() = 0;

};

// The application's peer, made by the home; it makes every other peer.
std::unique_ptr<ApplicationPeer> CreateApplicationPeer(TApplication& application, int& argc, char** argv);

// The extent of a text written in a font, in pixels.
struct TextExtent {
  int Width = 0;
  int Height = 0;
};
TextExtent MeasureText(const TFont& font, const std::string& text);
// Writes `text` in `font` on `image`, on `background`, its cell's top-left corner at the point
// `at` of the pixels that `mapping` maps onto the image.
void WriteText(Raster& image, const DeviceMapping& mapping, TPoint at, const std::string& text, const TFont& font,
               TColor background);

// A UTF-8 text in lower case, by the rules of Unicode.
std::string LowerCase(const std::string& text);

}  // namespace platform
