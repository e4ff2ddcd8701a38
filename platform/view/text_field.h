#pragma once

#include <cstdint>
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

// A control whose width the program sets, such as a bar gauge.
class TSizable {
 public:
  virtual ~TSizable() = default;
  virtual void SetWidth(std::int64_t width) = 0;
  virtual int Width() const = 0;
};

}  // namespace platform
