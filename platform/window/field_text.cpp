/*
 * Chooses the font an edit field shows its text in. ReadingLead finds the part of the text that
 * must be seen, FittingFont lowers the font a pixel at a time until that part fits the room, and
 * FitFieldText joins the two and reports whether the whole text fits.
 */
#include "platform/window/field_text.h"

#include <cstdlib>
#include <utility>

#include "platform/runtime/number_text.h"
#include "platform/window/peers.h"

namespace platform {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool Fits(const TFont& font, const std::string& text, const TextRoom& room) {
  return MeasureText(font, text).Width <= room(font);
}

}  // namespace

std::string_view ReadingLead(std::string_view text, std::string_view separator) {
  // A text with an E or e, or an empty separator, must show whole.
  if (separator.empty() || text.find_first_of("Ee") != std::string_view::npos) return text;
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos || at == 0 || !IsDigit(text[at - 1])) return text;
  const std::size_t firstDecimal = at + separator.size();
  // Example with ".": "12.345" gives "12.3", while ".5", "12." and "abc" stay whole.
  if (firstDecimal >= text.size() || !IsDigit(text[firstDecimal])) return text;
  return text.substr(0, firstDecimal + 1);
}

TFont FittingFont(const TFont& font, const std::string& lead, const TextRoom& room) {
  if (lead.empty() || Fits(font, lead, room)) return font;
  TFont smaller = font;
  for (int px = std::abs(font.Height) - 1; px >= 1; --px) {
    smaller.Height = -px;
    if (Fits(smaller, lead, room)) return smaller;
  }
  // No tried size fitted: the smallest one tried is returned.
  return smaller;
}

FieldText FitFieldText(std::string text, const TFont& font, const TextRoom& room) {
  const std::string lead(ReadingLead(text, DecimalSeparator()));
  TFont shown = FittingFont(font, lead, room);
  const bool whole = Fits(shown, text, room);
  return {std::move(text), std::move(shown), whole};
}

}  // namespace platform
