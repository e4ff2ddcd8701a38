#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/runtime/number_text.h"

namespace platform {

// A display's text, which may still be a number: an integer is written with IntToStr and a
// real with FloatToStr only when the text is read. A display that changes many times within a
// frame is then written out once per frame, not at every change. What is read is exactly the
// text the conversion gives for the number shown, with the decimal separator in force when it
// was shown. Copying one costs no more than copying a few numbers.
class DisplayText {
 public:
  // An empty text.
  constexpr DisplayText() = default;

  // A text that lasts as long as the program, such as a string literal.
  static constexpr DisplayText Literal(const char* text) { return DisplayText(text); }
  static DisplayText Integer(std::int64_t value) {
    DisplayText text;
    text.integer_ = value;
    text.form_ = &kIntegerForm;
    return text;
  }
  static DisplayText Real(double value) {
    DisplayText text;
    text.real_ = value;
    text.form_ = &DecimalSeparator();
    return text;
  }

  std::string Str() const;

 private:
  constexpr explicit DisplayText(const char* literal) : literal_(literal) {}

  // Marks an integer in `form_`.
  static const std::string kIntegerForm;

  // Two words, so that a display text is passed in registers at every toss.
  union {
    const char* literal_ = "";
    std::int64_t integer_;
    double real_;
  };
  // How the text is written out: none for a literal, `kIntegerForm` for an integer, and for a
  // real the decimal separator in force when it was shown.
  const std::string* form_ = nullptr;
};
static_assert(std::is_trivially_copyable_v<DisplayText> && sizeof(DisplayText) <= 16,
              "a display text is passed in registers");

}  // namespace platform
