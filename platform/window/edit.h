#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/runtime/display_text.h"
#include "platform/view/text_field.h"
#include "platform/window/control.h"
#include "platform/window/field_text.h"

namespace platform {

class EditPeer;

// A one-line edit field with a sunken border. It selects its whole text when it receives the
// keyboard focus by the keyboard (Tab, Shift+Tab, a shortcut, or as the window's first tab
// stop when it opens), and only then. A text too wide for it shows from its start, in a font
// small enough for the text not to read as another number (field_text.h).
class TEdit : public TWinControl, public TTextField {
 public:
  TEdit(TForm& owner, std::string name);
  ~TEdit() override;

  // The whole text, a number written out as it is read.
  std::string Text() const override { return owned_ ? text_ : shown_.Str(); }
  void SetText(DisplayText text) override;
  void SetText(std::string text);

  // The user changed the text on the screen.
  void TextEditedByUser(std::string text);

  // What the field shows of its text, and in which font: what its home puts on the screen.
  FieldText ShownText() const;

  ControlPeer& Peer() const override;

 private:
  // The text is either shown_ or, when owned_, text_.
  DisplayText shown_;
  std::string text_;
  bool owned_ = false;
  std::unique_ptr<EditPeer> peer_;
};

// What a home shows an edit field with, made by the home (its file of the field defines
// MakeEditPeer).
class EditPeer : public ControlPeer {
 public:
  // The text changed, by the program or the user: the peer shows TEdit::ShownText.
  virtual void TextChanged() = 0;
  // The width a text in `font` may take in the field and still show whole from its start.
  virtual int TextRoom(const TFont& font) const = 0;
};
std::unique_ptr<EditPeer> MakeEditPeer(ApplicationPeer& application, TEdit& edit);

}  // namespace platform
