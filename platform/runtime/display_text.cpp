#include "platform/runtime/display_text.h"

#include "platform/runtime/number_text.h"

namespace platform {

DisplayText DisplayText::Real(double value) {
  return DisplayText(ShownReal{value, &DecimalSeparator()});
}

std::string DisplayText::Str() const {
  struct Writer {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(std::int64_t value) const { return IntToStr(value); }
    std::string operator()(const ShownReal& real) const { return FloatToStr(real.value, *real.separator); }
  };
  return std::visit(Writer{}, value_);
}

}  // namespace platform
