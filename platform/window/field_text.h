#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/window/font.h"

namespace platform {

// How an edit field too narrow for its text shows it, the same in every home: from the text's
// start (never scrolled to its end), in the field's font or, when the text's lead does not fit
// the field in it, in the largest smaller size of the same face in which it does. The lead is
// what must show for the text not to read as another number: a whole number whole, a decimal up
// to its first decimal (only later decimals may be cut off), a number with an exponent whole,
// any other text whole. A text cut off is offered whole on hover; assistive technologies read
// the field's whole text.

// The lead of `text`, a decimal written with `separator`.
std::string_view ReadingLead(std::string_view text, std::string_view separator);

// The width a text may take in a field, in a given font: the field's width less its frame, its
// margins and whatever its toolkit keeps free beside the text (the caret).
using TextRoom = std::function<int(const TFont& font)>;

// The largest font, no larger than `font` and of its face, in which `lead` fits its room:
// `font` itself when it fits, otherwise a character height one pixel less, and so on down to one
// pixel.
TFont FittingFont(const TFont& font, const std::string& lead, const TextRoom& room);

// What a field shows: its text, the font it is written in, and whether it shows whole.
struct FieldText {
  std::string text;
  TFont font;
  bool whole = true;
};
FieldText FitFieldText(std::string text, const TFont& font, const TextRoom& room);

}  // namespace platform
