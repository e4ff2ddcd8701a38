// What a pupil reads in a field too narrow for its text, on the screen: a whole number with all
// its digits, a decimal from its first digit; the whole text on hover and for screen readers.
#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <string>

#include "platform/runtime/number_text.h"
#include "platform/window/field_text.h"
#include "tests/app/main_window_fixture.h"

namespace {

QLineEdit& LineEdit(const platform::TEdit& edit) {
  return static_cast<QLineEdit&>(Widget(edit));
}

// A field like the window's, which tells where its text stands: inside its frame (over which a
// focused field draws its focus ring) and QLineEdit's margin of 2 pixels.
class ReferenceField : public QLineEdit {
 public:
  QRect Contents() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  }
  int TextStart() const { return Contents().left() + 2; }
};

// Whether the screen shows `lead`, the start of the field's text, whole and from the text's
// start: the lead lies within the part of the field that shows text, and the field's pixels over
// it are those of a field as wide as a page showing the same text in the same font and colours,
// which is never scrolled.
::testing::AssertionResult ShowsFromItsStart(const platform::TEdit& edit, const std::string& lead) {
  QLineEdit& field = LineEdit(edit);
  ReferenceField reference;
  reference.setFrame(true);
  reference.setFont(field.font());
  reference.setPalette(field.palette());
  reference.setAutoFillBackground(true);
  reference.resize(1000, field.height());
  reference.setText(field.text());
  reference.setCursorPosition(0);
  const QImage wide = reference.grab().toImage();
  // The text's first column; the field keeps as much free on the right.
  const int start = reference.TextStart();
  const int end = start + QFontMetrics(field.font()).horizontalAdvance(QString::fromStdString(lead));
  if (end > field.width() - start) {
    return ::testing::AssertionFailure() << edit.Name() << ": '" << lead << "' needs up to column " << end
                                         << " of a field " << field.width() << " wide";
  }
  const QImage screen = test_support::ScreenOf(field);
  const QPoint origin = field.mapTo(field.window(), QPoint(0, 0));
  const QRect contents = reference.Contents();
  for (int x = start; x < end; ++x) {
    for (int y = contents.top(); y <= contents.bottom(); ++y) {
      if (screen.pixel(origin + QPoint(x, y)) != wide.pixel(x, y)) {
        return ::testing::AssertionFailure() << edit.Name() << " showing '" << field.text().toStdString()
                                             << "' differs from its start at (" << x << ", " << y << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class FieldTextTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ShowWindow();
  }

  std::vector<platform::TEdit*> Fields() const {
    return {window->Edit1, window->Edit2, window->Edit3, window->Edit4,  window->Edit5,  window->Edit6,
            window->Edit7, window->Edit8, window->Edit9, window->Edit10, window->Edit11, window->Edit12};
  }

  // The focus on a button: no field shows a caret.
  void LeaveTheFields() {
    Widget(*window->Button1).setFocus();
    test_support::Settle();
  }

  // Every field shows its lead from its start; one without a hint shows whole, one with a hint
  // has its whole text there; screen readers get the whole text.
  void ExpectEveryFieldReadable() {
    LeaveTheFields();
    for (platform::TEdit* edit : Fields()) {
      const std::string text = edit->Text();
      const std::string lead(platform::ReadingLead(text, platform::DecimalSeparator()));
      EXPECT_TRUE(ShowsFromItsStart(*edit, lead));
      QLineEdit& field = LineEdit(*edit);
      if (field.toolTip().isEmpty()) {
        EXPECT_TRUE(ShowsFromItsStart(*edit, text)) << "without a hint";
      } else {
        EXPECT_EQ(field.toolTip().toStdString(), text) << edit->Name();
      }
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&field);
      ASSERT_NE(accessible, nullptr);
      EXPECT_EQ(accessible->text(QAccessible::Value).toStdString(), text) << edit->Name();
    }
  }
};

// 55 pixels hold 5 digits in the field's font: "10000000" once showed "0000000" or less.
TEST_F(FieldTextTest, AfterTenMillionTossesEveryFieldShowsItsWholeNumberOrItsDecimalFromTheStart) {
  Run("10000000");
  test_support::Settle();
  ASSERT_EQ(window->Edit9->Text(), "10000000");
  EXPECT_LT(LineEdit(*window->Edit9).font().pixelSize(), 16);
  ExpectEveryFieldReadable();
  EXPECT_EQ(window->Edit9->Text(), "10000000");
}

// The first run's three tosses give coin 1 two PILE: 66,6666666666667 % beside the lime bar,
// which once showed "6666667".
TEST_F(FieldTextTest, ALongDecimalShowsFromItsFirstDigitAndWholeOnHover) {
  Run("3");
  test_support::Settle();
  const std::string separator = platform::DecimalSeparator();
  ASSERT_EQ(window->Edit11->Text(), "66" + separator + "6666666666667");
  LeaveTheFields();
  EXPECT_TRUE(ShowsFromItsStart(*window->Edit11, "66" + separator + "6"));
  EXPECT_EQ(LineEdit(*window->Edit11).toolTip().toStdString(), window->Edit11->Text());
  ExpectEveryFieldReadable();
}

// Typed, the largest count shows all its digits, as the keys go and once the field is left.
TEST_F(FieldTextTest, TheLargestCountTypedShowsAllItsDigits) {
  QLineEdit& field = LineEdit(*window->Edit1);
  field.setFocus();
  field.selectAll();
  QTest::keyClicks(&field, "536870910");
  test_support::Settle();
  ASSERT_EQ(window->Edit1->Text(), "536870910");
  EXPECT_TRUE(ShowsFromItsStart(*window->Edit1, "536870910"));
  EXPECT_EQ(field.toolTip().toStdString(), "");
  LeaveTheFields();
  EXPECT_TRUE(ShowsFromItsStart(*window->Edit1, "536870910"));
}

// The longest run: every count, the tosses' among them, shows all its digits.
TEST_F(FieldTextTest, AfterTheLongestRunEveryFieldShowsItsWholeNumberOrItsDecimalFromTheStart) {
#ifdef __SANITIZE_ADDRESS__
  // Half a billion tosses take seconds natively but most of an hour under the sanitizers, which
  // find nothing here that the run of ten million does not take them through.
  GTEST_SKIP() << "the longest run is left to the builds without sanitizers";
#endif
  Run("536870910");
  test_support::Settle();
  ASSERT_EQ(window->Edit9->Text(), "536870910");
  LeaveTheFields();
  EXPECT_TRUE(ShowsFromItsStart(*window->Edit1, "536870910"));
  EXPECT_TRUE(ShowsFromItsStart(*window->Edit9, "536870910"));
  ExpectEveryFieldReadable();
}

}  // namespace
