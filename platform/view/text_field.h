#pragma once

#include <string>

#include "platform/runtime/display_text.h"

namespace platform {

// A control with a text (UTF-8), such as an edit field.
class TTextField {
 public:
  virtual ~TTextField() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(DisplayText text) = 0;
};

}  // namespace platform
