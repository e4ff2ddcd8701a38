#pragma once

#include <string>
#include <utility>

#include "platform/view/text_field.h"

namespace test_support {

// An edit field reduced to its text; counts how often the text is read.
class TextFieldStub : public platform::TTextField {
 public:
  explicit TextFieldStub(std::string text = "") : text_(std::move(text)) {}

  std::string Text() const override {
    ++reads_;
    return text_;
  }
  void SetText(platform::DisplayText text) override { text_ = text.Str(); }
  void SetText(std::string text) { text_ = std::move(text); }

  int Reads() const { return reads_; }

 private:
  std::string text_;
  mutable int reads_ = 0;
};

}  // namespace test_support
