/*
 * Defines the integer marker, whose address alone matters, and writes a display text out when it
 * is read.
 */
#include "platform/runtime/display_text.h"

namespace platform {

const std::string DisplayText::kIntegerForm;

std::string DisplayText::Str() const {
  if (form_ == nullptr) return literal_;
  if (form_ == &kIntegerForm) return IntToStr(integer_);
  return FloatToStr(real_, *form_);
}

}  // namespace platform
