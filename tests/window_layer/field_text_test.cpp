// What an edit field too narrow for its text shows: the text from its start, in a font small
// enough for the text not to read as another number. The recording home draws every character
// a third of its font's height wide, and keeps 4 pixels of a field's width on each side.
#include "platform/window/field_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/runtime/display_text.h"
#include "platform/runtime/number_text.h"
#include "platform/window/application.h"
#include "platform/window/edit.h"
#include "platform/window/form.h"
#include "tests/support/recording_home.h"

namespace {

using platform::Application;
using platform::ReadingLead;
using test_support::RecordingHome;

TEST(ReadingLeadTest, IsTheWholeNumberOrADecimalToItsFirstDecimal) {
  struct Case {
    std::string_view text, separator, lead;
  };
  const Case cases[] = {
      {"536870910", ",", "536870910"},
      {"51,1333333333333", ",", "51,1"},
      {"50,15", ",", "50,1"},
      {"0,5", ",", "0,5"},
      {"33.3333333333333", ".", "33.3"},
      {"33,3333333333333", ".", "33,3333333333333"},  // not a decimal with this separator
      {"12\xd9\xab" "345", "\xd9\xab", "12\xd9\xab" "3"},  // a separator of two bytes
      // An exponent changes the number: it must show, with all before it.
      {"1E-5", ",", "1E-5"},
      {"4,65661287307739E-6", ",", "4,65661287307739E-6"},
      // Not decimals: shown whole.
      {"", ",", ""},
      {"abc", ",", "abc"},
      {",5", ",", ",5"},
      {"12,", ",", "12,"},
      {"12,a5", ",", "12,a5"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadingLead(c.text, c.separator), c.lead) << c.text;
}

class FieldTextTest : public ::testing::Test {
 protected:
  FieldTextTest() {
    platform::SetDecimalSeparator(",");
    home.Frames().Release();  // as when no handler runs
  }
  ~FieldTextTest() override { platform::SetDecimalSeparator(previous_); }

  platform::TEdit* Field(int width) {
    auto* edit = form.CreateControl<platform::TEdit>("Edit" + std::to_string(++fields_));
    edit->SetFont({"MS Sans Serif", -19, platform::clBlack});
    edit->SetBounds(0, 0, width, 28);
    return edit;
  }

  RecordingHome& home = RecordingHome::Of(*Application);
  platform::TForm form;

 private:
  std::string previous_ = platform::DecimalSeparator();
  int fields_ = 0;
};

// A 55-pixel field has 47 for its text: nine digits take 54 at height 19 (6 a digit), 45 at 17.
TEST_F(FieldTextTest, AWholeNumberShowsAllItsDigitsInASmallerFont) {
  platform::TEdit* edit = Field(55);
  edit->SetText(platform::DisplayText::Integer(100));
  EXPECT_EQ(home.Shown(*edit).font.Height, -19);
  EXPECT_TRUE(home.Shown(*edit).whole);
  edit->SetText(platform::DisplayText::Integer(536870910));
  EXPECT_EQ(home.Shown(*edit).text, "536870910");
  EXPECT_EQ(home.Shown(*edit).font.Height, -17);
  EXPECT_EQ(home.Shown(*edit).font.Name, "MS Sans Serif");
  EXPECT_TRUE(home.Shown(*edit).whole);
  // The field's own font is unchanged, and a shorter number takes it again.
  EXPECT_EQ(edit->Font().Height, -19);
  edit->SetText(platform::DisplayText::Integer(1000));
  EXPECT_EQ(home.Shown(*edit).font.Height, -19);
}

// What the user types is fitted as the program's texts are.
TEST_F(FieldTextTest, ATypedNumberShowsAllItsDigits) {
  platform::TEdit* edit = Field(55);
  edit->TextEditedByUser("536870910");
  EXPECT_EQ(home.Shown(*edit).font.Height, -17);
  edit->TextEditedByUser("53");
  EXPECT_EQ(home.Shown(*edit).font.Height, -19);
}

// A 41-pixel field has 33: "51,1" takes 24 at height 19, the whole text 96; only decimals
// after the first are cut, and the text is not whole on the screen.
TEST_F(FieldTextTest, ADecimalShowsToItsFirstDecimalAndIsNotWhole) {
  platform::TEdit* edit = Field(41);
  edit->SetText(platform::DisplayText::Real(51.13333333333333));
  EXPECT_EQ(home.Shown(*edit).text, "51,1333333333333");
  EXPECT_EQ(home.Shown(*edit).font.Height, -19);
  EXPECT_FALSE(home.Shown(*edit).whole);
  // "100,5" needs 30 at height 19: it fits whole.
  edit->SetText(platform::DisplayText::Real(100.5));
  EXPECT_TRUE(home.Shown(*edit).whole);
  // A 20-pixel field has 12: "51,1" takes 16 at height 12 (4 a character), 12 at 11.
  platform::TEdit* narrow = Field(20);
  narrow->SetText(platform::DisplayText::Real(51.13333333333333));
  EXPECT_EQ(home.Shown(*narrow).font.Height, -11);
}

// However narrow the field, the font stops at one pixel.
TEST_F(FieldTextTest, TheFontStopsAtOnePixel) {
  platform::TEdit* edit = Field(8);
  edit->SetText("123");
  EXPECT_EQ(home.Shown(*edit).font.Height, -1);
  EXPECT_FALSE(home.Shown(*edit).whole);
}

// While the frames hold, the fitting waits for the frame with the text.
TEST_F(FieldTextTest, TheFontChangesWithTheTextAtTheFrame) {
  platform::TEdit* edit = Field(55);
  home.Frames().Hold();
  edit->SetText(platform::DisplayText::Integer(536870910));
  EXPECT_EQ(home.Shown(*edit).text, "");
  EXPECT_EQ(home.Shown(*edit).font.Height, -19);
  home.Frames().Release();
  EXPECT_EQ(home.Shown(*edit).text, "536870910");
  EXPECT_EQ(home.Shown(*edit).font.Height, -17);
}

}  // namespace
