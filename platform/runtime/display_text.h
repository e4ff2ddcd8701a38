#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace platform {

// The text of a display, which may still be a number: an integer is written with IntToStr and
// a real with FloatToStr only when the text is read. A display that changes many times within
// a frame is then written once per frame, not at every change. What is read is exactly the
// text the conversion gave when the number was shown, with the decimal separator in force
// then.
class DisplayText {
 public:
  DisplayText() = default;
  DisplayText(std::string text) : value_(std::move(text)) {}
  DisplayText(const char* text) : value_(std::string(text)) {}

  static DisplayText Integer(std::int64_t value) { return DisplayText(value); }
  static DisplayText Real(double value);

  std::string Str() const;

 private:
  struct ShownReal {
    double value;
    const std::string* separator;  // the decimal separator in force when it was shown
  };

  explicit DisplayText(std::int64_t value) : value_(value) {}
  explicit DisplayText(ShownReal value) : value_(value) {}

  std::variant<std::string, std::int64_t, ShownReal> value_;
};

}  // namespace platform
