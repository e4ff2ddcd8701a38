#include "platform/runtime/display_text.h"

#include "platform/runtime/number_text.h"

namespace platform {

DisplayText DisplayText::Integer(std::int64_t value) {
  DisplayText text;
  text.kind_ = Kind::Integer;
  text.integer_ = value;
  return text;
}

DisplayText DisplayText::Real(double value) {
  DisplayText text;
  text.kind_ = Kind::Real;
  text.real_ = value;
  text.separator_ = &DecimalSeparator();
  return text;
}

std::string DisplayText::Str() const {
  switch (kind_) {
    case Kind::Integer: return IntToStr(integer_);
    case Kind::Real: return FloatToStr(real_, *separator_);
    case Kind::Literal: break;
  }
  return literal_;
}

}  // namespace platform
