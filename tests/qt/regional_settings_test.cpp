// The decimal separator comes from the user's regional settings, read at start, whether or
// not the C library has that locale; "." when none can be read. The test is run once per
// set of settings, with the separator expected for them.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/runtime/number_text.h"

namespace {

TEST(RegionalSettings, GiveTheDecimalSeparatorOfNumbersShown) {
  const QByteArray expected = qgetenv("EXPECTED_DECIMAL_SEPARATOR");
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(platform::DecimalSeparator(), expected.toStdString());
  EXPECT_EQ(platform::FloatToStr(100.0 / 3.0), "33" + expected.toStdString() + "3333333333333");
}

}  // namespace
