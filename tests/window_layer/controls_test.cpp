// What the window and its controls keep and ask their home to show: places and sizes within
// the largest extent, labels sized to their captions, the keyboard order, a disabled button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/application.h"
#include "platform/window/button.h"
#include "platform/window/edit.h"
#include "platform/window/form.h"
#include "platform/window/label.h"
#include "platform/window/paint_box.h"
#include "tests/support/recording_home.h"

namespace {

using platform::Application;
using test_support::RecordingHome;

// The home is looked up from the one application object, so it outlives every test, while each
// test gets a new form. Shown(control) gives what the home was last asked to show for that
// control.
class ControlsTest : public ::testing::Test {
 protected:
  RecordingHome& home = RecordingHome::Of(*Application);
  platform::TForm form;
};

TEST_F(ControlsTest, SizesAre64BitClampedToTheLargestExtentAndReadBackTruthfully) {
  auto* box = form.CreateControl<platform::TPaintBox>("BoiteDessin");
  box->SetBounds(10, 20, 300, 200);
  // Three billion is past the 32-bit int limit of 2,147,483,647, yet the width is kept and shown
  // whole, so sizes reach the home as 64-bit values.
  box->SetWidth(3'000'000'000LL);
  EXPECT_EQ(box->Width(), 3'000'000'000LL);
  EXPECT_EQ(home.Shown(*box).width, 3'000'000'000LL);
  // One past kMaxControlExtent comes back as kMaxControlExtent, and a negative width comes back as
  // 0.
  box->SetWidth(platform::kMaxControlExtent + 1);
  EXPECT_EQ(box->Width(), platform::kMaxControlExtent);
  box->SetWidth(-10);
  EXPECT_EQ(box->Width(), 0);
  box->SetHeight(600);
  EXPECT_EQ(box->Height(), 600);
  EXPECT_EQ(home.Shown(*box).height, 600);
}

TEST_F(ControlsTest, LabelsSizeThemselvesToTheirCaptionUntilAWidthIsSet) {
  auto* label = form.CreateControl<platform::TLabel>("Label1");
  label->SetCaption("Nombre de lancers");
  // The recording home measures 6 pixels a character and 16 a line, so the caption's 17 characters
  // give 102 by 16.
  EXPECT_EQ(label->Width(), 6 * 17);
  EXPECT_EQ(label->Height(), 16);
  label->SetCaption("");
  EXPECT_EQ(label->Width(), 6);  // one blank
  // A width set outright stays, and the caption no longer sizes the label.
  label->SetWidth(108);
  EXPECT_EQ(label->Width(), 108);
  EXPECT_EQ(home.Shown(*label).width, 108);
}

TEST_F(ControlsTest, TheKeyboardOrderFollowsTheTabOrdersAndLeavesOutTheOthers) {
  auto* second = form.CreateControl<platform::TEdit>("Second");
  auto* first = form.CreateControl<platform::TEdit>("First");
  form.CreateControl<platform::TEdit>("Unordered");
  auto* button = form.CreateControl<platform::TButton>("Button1");
  second->SetTabOrder(1);
  first->SetTabOrder(0);
  button->SetTabOrder(1);  // after Second, which has the same place but came first
  bool created = false;
  form.OnCreate = [&](platform::TObject*) { created = true; };
  form.DoCreate();
  // Unordered, never given a place, is left out of the keyboard order but still listed among the
  // controls, which keep their creation order.
  EXPECT_EQ(home.Shown(form).tabOrder, (std::vector<std::string>{"First", "Second", "Button1"}));
  EXPECT_EQ(home.Shown(form).controls, (std::vector<std::string>{"Second", "First", "Unordered", "Button1"}));
  EXPECT_TRUE(created);
}

TEST_F(ControlsTest, AnEditFieldTellsTheLatestTextWhileTheScreenWaitsForTheFrame) {
  auto* edit = form.CreateControl<platform::TEdit>("Edit1");
  // While the frames hold, the control's own text changes at once but the home's stays as before.
  // At the release the home gets only the latest text, never 1234.
  home.Frames().Hold();
  edit->SetText(platform::DisplayText::Integer(1234));
  EXPECT_EQ(edit->Text(), "1234");
  EXPECT_EQ(home.Shown(*edit).text, "");
  // Typed text need not be a number: it is kept as typed.
  edit->TextEditedByUser("12a");
  EXPECT_EQ(edit->Text(), "12a");
  home.Frames().Release();
  EXPECT_EQ(home.Shown(*edit).text, "12a");
}

// A disabled button shows greyed and its click does nothing, whoever makes it; enabled again, it
// works as before.
TEST_F(ControlsTest, ADisabledButtonShowsGreyedAndItsClickDoesNothing) {
  auto* button = form.CreateControl<platform::TButton>("BoutonZoomAvant");
  int clicks = 0;
  button->OnClick = [&](platform::TObject*) { ++clicks; };
  EXPECT_TRUE(button->Enabled());
  EXPECT_TRUE(home.Shown(*button).enabled);
  button->SetEnabled(false);
  EXPECT_FALSE(home.Shown(*button).enabled);
  // The disabled click leaves the counter at 0, and the same handler counts again once the button
  // is enabled.
  button->Click();
  EXPECT_EQ(clicks, 0);
  button->SetEnabled(true);
  EXPECT_TRUE(home.Shown(*button).enabled);
  button->Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, LabelsNameTheControlsTheyAreFor) {
  auto* edit = form.CreateControl<platform::TEdit>("Edit1");
  auto* first = form.CreateControl<platform::TLabel>("Label1");
  auto* second = form.CreateControl<platform::TLabel>("Label2");
  first->SetCaption("Nombre de lancers");
  second->SetCaption("(max 10 000 000)");
  first->SetFocusControl(*edit);
  second->SetFocusControl(*edit);
  // With no name given outright, the captions of the labels pointing at the field are joined by
  // one space, Label1's first.
  EXPECT_EQ(edit->AccessibleName(), "Nombre de lancers (max 10 000 000)");
  // A name given outright takes the place of the labels'.
  edit->SetAccessibleName("Résultat : PILE");
  EXPECT_EQ(edit->AccessibleName(), "Résultat : PILE");
}

}  // namespace
