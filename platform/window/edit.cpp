/*
 * TEdit keeps its text either as a DisplayText or, once a string is set or the user types, as a
 * plain string, and every change tells the peer to show it again. ShownText measures through the
 * peer's TextRoom and lets FitFieldText choose the font and whether the text shows whole.
 */
#include "platform/window/edit.h"

#include "platform/window/application.h"
#include "platform/window/form.h"
#include "platform/window/peers.h"

namespace platform {

TEdit::TEdit(TForm& owner, std::string name)
    : TWinControl(owner, std::move(name)), peer_(MakeEditPeer(owner.Owner().Peer(), *this)) {}

TEdit::~TEdit() = default;

ControlPeer& TEdit::Peer() const {
  return *peer_;
}

void TEdit::SetText(DisplayText text) {
  shown_ = text;
  // Clearing owned_ makes Text() read shown_ until a plain string is set again.
  owned_ = false;
  peer_->TextChanged();
}

void TEdit::SetText(std::string text) {
  text_ = std::move(text);
  owned_ = true;
  peer_->TextChanged();
}

void TEdit::TextEditedByUser(std::string text) {
  text_ = std::move(text);
  owned_ = true;
  // The screen has the text already; its font may have to change.
  peer_->TextChanged();
}

FieldText TEdit::ShownText() const {
  // FitFieldText may call this for several fonts as it shrinks one, asking the peer each time.
  return FitFieldText(Text(), Font(), [this](const TFont& font) { return peer_->TextRoom(font); });
}

}  // namespace platform
