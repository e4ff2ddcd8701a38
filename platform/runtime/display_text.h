#pragma once

#include <cstdint>
#include <string>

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
  static DisplayText Integer(std::int64_t value);
  static DisplayText Real(double value);

  std::string Str() const;

 private:
  enum class Kind : std::uint8_t { Literal, Integer, Real };

  constexpr explicit DisplayText(const char* literal) : literal_(literal) {}

  Kind kind_ = Kind::Literal;
  union {
    const char* literal_ = "";
    std::int64_t integer_;
    double real_;
  };
  const std::string* separator_ = nullptr;  // of a real
};

}  // namespace platform
