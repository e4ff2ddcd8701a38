#pragma once

// What each home of the window layer (the Qt desktop, the browser's page) provides. The shared
// classes keep the state of the application, the windows and the controls; a peer shows one of
// them on the screen and passes the user's actions back to it. Only the homes include this.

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
class TButton;
class TCanvas;
class TControl;
class TEdit;
class TForm;
class TLabel;
class TPaintBox;
class TPopupMenu;
struct TFont;

class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  // The control's state changed: the peer shows the new state, now or by the next frame.
  virtual void BoundsChanged() = 0;
  virtual void AppearanceChanged() = 0;  // the font or the colour
  virtual void AccessibleNameChanged() = 0;
  // Repaints the control at once.
  virtual void Repaint() = 0;
};

class LabelPeer : public ControlPeer {
 public:
  virtual void CaptionChanged() = 0;
};

class EditPeer : public ControlPeer {
 public:
  // The text changed, by the program or the user: the peer shows TEdit::ShownText.
  virtual void TextChanged() = 0;
  // The width a text in `font` may take in the field and still show whole from its start.
  virtual int TextRoom(const TFont& font) const = 0;
};

class ButtonPeer : public ControlPeer {
 public:
  virtual void CaptionChanged() = 0;
  // Whether the button is a switch, or whether it is down, changed (TButton::Down).
  virtual void DownChanged() = 0;
};

class PaintBoxPeer : public ControlPeer {
 public:
  virtual TCanvas& Canvas() = 0;
  // The box's accessible description changed; with `announce`, assistive technologies are to
  // say it now.
  virtual void AccessibleDescriptionChanged(bool announce) = 0;
  // The picture of the part of the box in view, as the screen shows it (its stale parts drawn
  // first): its pixels and their mapping from the box's pixels.
  virtual const BoxPicture& ShownPicture() = 0;
  // The whole box is to be drawn afresh through OnPaint by the next frame (at once when the
  // frames do not hold): a picture that changes as a run goes, one repaint per frame.
  virtual void Invalidate() = 0;
};

// A popup menu. Popup opens it with its items as they are now (TPopupMenu::Items: captions,
// shortcuts, states) with its top-left corner at `at` in the view of the control's window; a
// choice comes back through TPopupMenu::Choose, once the menu is closed.
class PopupMenuPeer {
 public:
  virtual ~PopupMenuPeer() = default;
  virtual void Popup(const TControl& control, TPoint at) = 0;
};

// A file being saved. Write adds bytes; Commit makes the file whole under its name. A file
// dropped before Commit leaves nothing behind and whatever stood under its name untouched. Both
// throw, with SaveFailedMessage's text, when the system refuses.
class SaveFilePeer {
 public:
  virtual ~SaveFilePeer() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Commit() = 0;
};

class FormPeer {
 public:
  virtual ~FormPeer() = default;
  virtual void CaptionChanged() = 0;
  virtual void BoundsChanged() = 0;
  virtual void AppearanceChanged() = 0;
  virtual void IconChanged() = 0;
  // A control was created, last in creation order, with its font and colour.
  virtual void ControlAdded(TControl& control) = 0;
  // The content's extent, the view's size or the scroll position changed (TForm::View): the
  // scroll bars and the controls' places follow, now or by the next frame.
  virtual void ScrollChanged() = 0;
  // The keyboard order of the controls that take the focus, first first.
  virtual void TabOrderChanged(const std::vector<TControl*>& order) = 0;
  virtual void Show() = 0;
  // Closes the window as the user does; the home asks TForm::CloseRequested.
  virtual void Close() = 0;
  virtual bool Visible() const = 0;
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

  // The peers of the windows and the controls, which get this application from here.
  virtual std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) = 0;
  virtual std::unique_ptr<LabelPeer> CreateLabelPeer(TLabel& label) = 0;
  virtual std::unique_ptr<EditPeer> CreateEditPeer(TEdit& edit) = 0;
  virtual std::unique_ptr<ButtonPeer> CreateButtonPeer(TButton& button) = 0;
  virtual std::unique_ptr<PaintBoxPeer> CreatePaintBoxPeer(TPaintBox& box) = 0;
  virtual std::unique_ptr<PopupMenuPeer> CreatePopupMenuPeer(TPopupMenu& menu) = 0;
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
