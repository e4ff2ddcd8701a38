// The boundary at which handlers' exceptions are caught and shown, and what waits for the
// outermost handler: a close, the changes held for the next frame.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/runtime/number_text.h"
#include "platform/window/application.h"
#include "platform/window/button.h"
#include "platform/window/form.h"
#include "platform/window/paint_box.h"
#include "tests/support/recording_home.h"

namespace {

using platform::Application;
using test_support::RecordingHome;

// The error boxes live in the home shared by all tests, so SetUp notes how many there are once the
// form with its one button is shown. Boxes() returns only the later ones.
class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBounds(0, 0, 400, 300);
    button = form.CreateControl<platform::TButton>("Button1");
    form.Show();
    boxesBefore = home.ErrorBoxes().size();
  }
  // The error boxes shown since the test began.
  std::vector<std::string> Boxes() const {
    return {home.ErrorBoxes().begin() + static_cast<std::ptrdiff_t>(boxesBefore), home.ErrorBoxes().end()};
  }

  RecordingHome& home = RecordingHome::Of(*Application);
  platform::TForm form;
  platform::TButton* button = nullptr;
  std::size_t boxesBefore = 0;
};

TEST_F(DispatchTest, EachKindOfErrorIsShownWithTheTitleAsCaptionAndTheProgramGoesOn) {
  // There is one thrower per kind. The two out-of-memory kinds give the same text, an int gives
  // the generic one, and each text gets the title before it and a full stop after it.
  const std::vector<std::function<void()>> throwers = {
      [] { throw platform::EConvertError("'abc' n'est pas une valeur entière correcte"); },
      [] { throw platform::ERangeError(); },
      [] { throw platform::EOutOfMemory(); },
      [] { throw std::bad_alloc(); },
      [] { throw 42; },
  };
  for (const auto& thrower : throwers) {
    // Each Click catches what its handler throws, so the loop carries on after every throw.
    button->OnClick = [&](platform::TObject*) { thrower(); };
    button->Click();
  }
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "Quildra: 'abc' n'est pas une valeur entière correcte.",
                         "Quildra: Erreur de vérification d'étendue.",
                         "Quildra: Mémoire insuffisante.",
                         "Quildra: Mémoire insuffisante.",
                         "Quildra: Erreur inattendue.",
                     }));
}

TEST_F(DispatchTest, AnErrorInAHandlerRunDuringAnotherIsShownAndTheOuterGoesOn) {
  platform::TButton* inner = form.CreateControl<platform::TButton>("Button2");
  inner->OnClick = [](platform::TObject*) { throw platform::ERangeError(); };
  bool outerFinished = false;
  button->OnClick = [&](platform::TObject*) {
    // The inner click runs from the event pass inside the outer handler. Its error is caught and
    // shown there, and the outer handler still reaches its last line.
    home.Queue([inner] { inner->Click(); });
    Application->ProcessMessages();
    outerFinished = true;
  };
  button->Click();
  EXPECT_TRUE(outerFinished);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Quildra: Erreur de vérification d'étendue."});
}

TEST_F(DispatchTest, ClosingDuringAHandlerWaitsForTheOutermostHandler) {
  bool visibleAfterClose = false;
  button->OnClick = [&](platform::TObject*) {
    // The close waits for the outermost handler: the form is still visible after the pass inside
    // it, and hidden after Click returns.
    form.Close();
    Application->ProcessMessages();
    visibleAfterClose = form.Visible();
  };
  button->Click();
  EXPECT_TRUE(visibleAfterClose);
  EXPECT_FALSE(form.Visible());
}

TEST_F(DispatchTest, ChangesMadeByAHandlerShowAtTheFramesAndAllOfThemWhenItReturns) {
  // With a frame made due, the first pass inside the handler shows one, whatever the clock.
  home.Frames().FrameDueNow();
  auto* edit = form.CreateControl<platform::TButton>("Button3");
  std::vector<std::string> shownAtPasses;
  button->OnClick = [&](platform::TObject*) {
    for (int toss = 1; toss <= 5; ++toss) {
      edit->SetCaption(std::to_string(toss));
      // Tosses 1 and 2 advance 1 ms and toss 3 advances 16 ms. Pass 1 is a frame and shows "1".
      // Pass 2, 1 ms later, shows nothing new. Pass 3, 17 ms after the frame, shows "3". Passes 4
      // and 5 come 1 and 2 ms after that.
      home.Advance(std::chrono::milliseconds(toss == 3 ? 16 : 1));
      Application->ProcessMessages();
      shownAtPasses.push_back(home.Shown(*edit).text);
    }
    edit->SetCaption("fin");
  };
  button->Click();
  // The first pass of the handler is a frame, then the third, 16 ms later.
  EXPECT_EQ(shownAtPasses, (std::vector<std::string>{"1", "1", "3", "3", "3"}));
  // "fin" is set after the last pass yet shown, because the handler's return shows all that is
  // still held.
  EXPECT_EQ(home.Shown(*edit).text, "fin");
}

TEST_F(DispatchTest, AFailingPaintHandlerIsReportedOncePerDifferentError) {
  auto* box = form.CreateControl<platform::TPaintBox>("BoiteDessin");
  std::string message = "'abc' n'est pas une valeur entière correcte";
  std::function<void()> paint = [&] { throw platform::EConvertError(message); };
  box->OnPaint = [&](platform::TObject*) {
    if (paint) paint();
  };
  // A failure is shown once the repaint is over: at the next event pass.
  const auto refresh = [&] {
    box->Refresh();
    Application->ProcessMessages();
  };
  // Three repaints failing with the same message give one box.
  for (int i = 0; i < 3; ++i) refresh();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Quildra: 'abc' n'est pas une valeur entière correcte."});

  message = "'ab' n'est pas une valeur entière correcte";
  // A different message is a different error, so it is reported.
  refresh();
  EXPECT_EQ(Boxes().size(), 2u);

  // Once it paints again, the same error is worth a new report.
  const auto failing = std::exchange(paint, nullptr);
  // This repaint succeeds, which forgets the error shown before.
  refresh();
  paint = failing;
  refresh();
  EXPECT_EQ(Boxes().size(), 3u);
  // Every refresh counts as a repaint, the failing ones too: 3 + 1 + 1 + 1.
  EXPECT_EQ(home.Repaints(*box), 6);
}

TEST(RegionalSettings, TheDecimalSeparatorFollowsTheirChanges) {
  RecordingHome& home = RecordingHome::Of(*Application);
  // FloatToStr takes the separator current at the call, so a change of regional settings shows in
  // the next conversion.
  home.ChangeRegionalSettings(".");
  EXPECT_EQ(platform::FloatToStr(2.5), "2.5");
  home.ChangeRegionalSettings(",");
  EXPECT_EQ(platform::FloatToStr(2.5), "2,5");
}

}  // namespace
