// Display texts: a number is written out when the text is read, exactly as the conversion
// would have written it when the number was shown.
#include "platform/runtime/display_text.h"

#include <gtest/gtest.h>

#include "platform/runtime/number_text.h"

namespace {

using platform::DisplayText;

TEST(DisplayText, ReadsAsTheConversionOfWhatWasShown) {
  const std::pair<DisplayText, const char*> cases[] = {
      {DisplayText::Literal("PILE"), "PILE"},
      {DisplayText(), ""},
      {DisplayText::Integer(-2147483648LL), "-2147483648"},
      {DisplayText::Integer(54), "54"},
      {DisplayText::Real(100.0), "100"},
      {DisplayText::Real(100.0 / 3.0), "33.3333333333333"},
      {DisplayText::Real(1e-5), "1E-5"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(text.Str(), expected);
}

TEST(DisplayText, KeepsTheDecimalSeparatorInForceWhenTheNumberWasShown) {
  platform::SetDecimalSeparator(",");
  const DisplayText third = DisplayText::Real(100.0 / 3.0);
  platform::SetDecimalSeparator(".");
  EXPECT_EQ(third.Str(), "33,3333333333333");
  EXPECT_EQ(DisplayText::Real(100.0 / 3.0).Str(), "33.3333333333333");
}

}  // namespace
