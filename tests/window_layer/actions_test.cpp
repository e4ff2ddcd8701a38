// Actions, the popup menu and the application's services (clipboard, saving a file) on the
// recording home: what the layer asks of the home, what runs when the user chooses, how a save
// is written in parts with the events going on, cancelled, or refused by the system.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "platform/window/action.h"
#include "platform/window/application.h"
#include "platform/window/button.h"
#include "platform/window/form.h"
#include "platform/window/paint_box.h"
#include "platform/window/popup_menu.h"
#include "tests/support/recording_home.h"

namespace {

using platform::Application;
using platform::TAction;
using platform::TPoint;
using test_support::RecordingHome;

class ActionsTest : public ::testing::Test {
 protected:
  ActionsTest() {
    Application->SetErrorBox([this](const std::string& caption, const std::string& text) {
      errors.push_back(caption + ": " + text);
    });
    box = form.CreateControl<platform::TPaintBox>("BoiteDessin");
    box->SetBounds(100, 50, 5000, 600);
    box->PopupMenu = &menu;
    form.SetViewSize(800, 400);
    // The home serves every test: each one sees what it adds to its records.
    home.AnswerSaveDialog("");
    home.FailWrites("");
  }

  // What was recorded since the test began.
  std::vector<test_support::ShownMenu> Menus() const {
    return {home.Menus().begin() + static_cast<std::ptrdiff_t>(menusBefore), home.Menus().end()};
  }
  std::vector<test_support::SavedFile> Files() const {
    return {home.SavedFiles().begin() + static_cast<std::ptrdiff_t>(filesBefore), home.SavedFiles().end()};
  }
  ~ActionsTest() override { Application->SetErrorBox({}); }

  RecordingHome& home = RecordingHome::Of(*Application);
  platform::TForm form;
  platform::TPaintBox* box = nullptr;
  platform::TPopupMenu menu{form};
  std::vector<std::string> errors;
  std::size_t menusBefore = home.Menus().size();
  std::size_t filesBefore = home.SavedFiles().size();
};

TEST_F(ActionsTest, AMenuOpensAtThePointAskedOrFromTheKeyboardInsideThePartInView) {
  menu.Add("Copier l'image", "Ctrl+C");
  TAction& save = menu.Add("Enregistrer les données…");
  save.SetEnabled(false);

  form.ScrollTo(2000, 30);
  box->ContextPopup(TPoint{2300, 100});  // a right click, in the box's pixels
  box->ContextPopup(std::nullopt);       // Shift+F10 or the menu key
  const auto menus = Menus();
  ASSERT_EQ(menus.size(), 2U);
  EXPECT_EQ(menus[0].control, "BoiteDessin");
  // The box stands at (100, 50) in the content, the view at (2000, 30).
  EXPECT_EQ(menus[0].at, (TPoint{100 + 2300 - 2000, 50 + 100 - 30}));
  EXPECT_EQ(menus[0].items, (std::vector<std::string>{"Copier l'image\tCtrl+C", "Enregistrer les données… (grisé)"}));
  // From the keyboard, a little inside the top-left corner of the part of the box in view.
  EXPECT_EQ(menus[1].at, (TPoint{8, 20 + 8}));

  // The menu shows the actions as they are when it opens.
  save.SetEnabled(true);
  save.SetCaption("Enregistrer…");
  box->ContextPopup(TPoint{10, 10});
  EXPECT_EQ(Menus().back().items.back(), "Enregistrer…");
}

TEST_F(ActionsTest, AChosenItemRunsItsActionThroughTheDispatchAndADisabledOneNothing) {
  int copies = 0;
  TAction& copy = menu.Add("Copier l'image");
  TAction& broken = menu.Add("Enregistrer l'image…");
  TAction& disabled = menu.Add("Rien");
  copy.OnExecute = [&](platform::TObject* sender) {
    EXPECT_EQ(sender, &copy);
    EXPECT_TRUE(Application->InHandler());
    ++copies;
  };
  broken.OnExecute = [](platform::TObject*) { throw std::runtime_error("Mémoire insuffisante"); };
  disabled.OnExecute = [&](platform::TObject*) { ++copies; };
  disabled.SetEnabled(false);

  menu.Choose(0);
  menu.Choose(0);  // the same action, made once, reused
  EXPECT_EQ(copies, 2);
  menu.Choose(1);
  EXPECT_EQ(errors, (std::vector<std::string>{"Quildra: Mémoire insuffisante."}));
  menu.Choose(2);
  menu.Choose(3);  // no such item
  EXPECT_EQ(copies, 2);
}

// The keys of an item's shortcut, pressed while the box has the focus, run the item with the
// state OnPopup gives it, as the menu would show it; other keys are left to the box.
TEST_F(ActionsTest, AShortcutPressedOnTheBoxRunsItsItemInTheStateTheMenuWouldShow) {
  int copies = 0;
  bool tossed = false;
  TAction& save = menu.Add("Enregistrer l'image…");
  TAction& copy = menu.Add("Copier l'image", "Ctrl+C");
  copy.OnExecute = [&](platform::TObject*) { ++copies; };
  save.OnExecute = [&](platform::TObject*) { ADD_FAILURE() << "an item without that shortcut ran"; };
  menu.OnPopup = [&](platform::TObject*) { copy.SetEnabled(tossed); };

  EXPECT_TRUE(box->ShortCut("Ctrl+C"));  // the menu's keys, though its item is disabled
  EXPECT_EQ(copies, 0);
  tossed = true;
  EXPECT_TRUE(box->ShortCut("Ctrl+C"));
  EXPECT_EQ(copies, 1);
  for (const char* keys : {"Ctrl+V", "C", "Ctrl+Shift+C", ""}) {
    EXPECT_FALSE(box->ShortCut(keys)) << keys;
  }
  EXPECT_EQ(copies, 1);
  EXPECT_TRUE(Menus().empty());  // the shortcut opens no menu
  box->PopupMenu = nullptr;
  EXPECT_FALSE(box->ShortCut("Ctrl+C"));
}

TEST_F(ActionsTest, ABoxWithoutMenuOrAMenuWithoutItemsOpensNothing) {
  box->ContextPopup(TPoint{1, 1});
  box->PopupMenu = nullptr;
  menu.Add("Copier l'image");
  box->ContextPopup(TPoint{1, 1});
  EXPECT_TRUE(Menus().empty());
}

TEST_F(ActionsTest, APaintBoxGivenATabOrderTakesItsPlaceInTheKeyboardOrder) {
  platform::TForm window;
  auto* chart = window.CreateControl<platform::TPaintBox>("BoiteDessin");
  auto* start = window.CreateControl<platform::TButton>("Button1");
  auto* stop = window.CreateControl<platform::TButton>("Button2");
  window.CreateControl<platform::TPaintBox>("Autre");  // no tab order: the keyboard skips it
  start->SetTabOrder(0);
  stop->SetTabOrder(1);
  chart->SetTabOrder(2);
  window.DoCreate();
  EXPECT_EQ(home.Shown(window).tabOrder, (std::vector<std::string>{"Button1", "Button2", "BoiteDessin"}));
}

TEST_F(ActionsTest, TheClipboardIsGivenTheImageAndTheText) {
  platform::TClipboardImage image{2, 1, 2.0, {255, 0, 0, 255, 0, 0, 255, 255}};
  Application->CopyImage(image);
  Application->CopyText("Après 100 lancers");
  ASSERT_FALSE(home.ClipboardImages().empty());
  EXPECT_EQ(home.ClipboardImages().back().Rgba, image.Rgba);
  EXPECT_EQ(home.ClipboardImages().back().PixelRatio, 2.0);
  ASSERT_FALSE(home.ClipboardTexts().empty());
  EXPECT_EQ(home.ClipboardTexts().back(), "Après 100 lancers");
}

const platform::TFileKind kCsv{"Données CSV", "csv", "text/csv"};

// A writer of `parts` parts "0", "1"…
std::function<bool(std::string&)> Parts(int parts, int& asked) {
  return [parts, &asked](std::string& part) {
    part += std::to_string(asked++);
    return asked < parts;
  };
}

TEST_F(ActionsTest, ASaveIsWrittenPartByPartWithTheEventsHandledBetween) {
  home.AnswerSaveDialog("/home/prof/données.csv");
  int asked = 0;
  int eventsSeen = 0;
  const int passesBefore = home.EventPasses();
  // A click queued while the file is written runs before the file is whole.
  home.Queue([&] { eventsSeen += asked; });
  const bool saved = Application->SaveFile("intervalle.csv", kCsv, Parts(3, asked));
  EXPECT_TRUE(saved);
  ASSERT_EQ(Files().size(), 1U);
  const test_support::SavedFile file = Files()[0];
  EXPECT_EQ(file.suggested, "intervalle.csv");
  EXPECT_EQ(file.kind.MediaType, "text/csv");
  EXPECT_EQ(file.bytes, "012");
  EXPECT_EQ(file.parts, 3);
  EXPECT_TRUE(file.committed);
  EXPECT_EQ(home.EventPasses() - passesBefore, 2);  // between the parts, none after the last
  EXPECT_EQ(eventsSeen, 1);
}

TEST_F(ActionsTest, ACancelledDialogWritesNothingAndAsksForNoPart) {
  home.AnswerSaveDialog("");
  int asked = 0;
  EXPECT_FALSE(Application->SaveFile("intervalle.csv", kCsv, Parts(3, asked)));
  EXPECT_EQ(asked, 0);
  ASSERT_EQ(Files().size(), 1U);
  EXPECT_EQ(Files()[0].name, "");
  EXPECT_TRUE(errors.empty());
}

TEST_F(ActionsTest, AFileTheSystemRefusesShowsTheFrenchErrorWithItsNameAndReasonAndKeepsNothingHalfWritten) {
  home.AnswerSaveDialog("/x/y.csv");
  home.FailWrites("Permission non accordée", 1);
  TAction& save = menu.Add("Enregistrer les données…");
  int asked = 0;
  save.OnExecute = [&](platform::TObject*) { Application->SaveFile("y.csv", kCsv, Parts(3, asked)); };
  menu.Choose(0);
  EXPECT_EQ(errors,
            (std::vector<std::string>{"Quildra: Impossible d'enregistrer « /x/y.csv » : Permission non accordée."}));
  ASSERT_EQ(Files().size(), 1U);
  EXPECT_FALSE(Files()[0].committed);
  EXPECT_EQ(Files()[0].bytes, "");
  EXPECT_EQ(asked, 2);  // stopped at the part the system refused
}

}  // namespace

namespace {

// A switch and its menu item: the state shows as the handler leaves it.
TEST_F(ActionsTest, ASwitchShowsItsStateOnItsButtonAndAsACheckedItem) {
  auto* button = form.CreateControl<platform::TButton>("Logarithme");
  button->SetDown(true);  // not a switch yet: no state
  EXPECT_FALSE(button->Down());
  EXPECT_FALSE(home.Shown(*button).down);
  button->SetAllowDown(true);
  button->OnClick = [&](platform::TObject*) { button->SetDown(!button->Down()); };
  button->Click();
  EXPECT_TRUE(home.Shown(*button).down);
  button->Click();
  EXPECT_FALSE(home.Shown(*button).down);

  TAction& overview = menu.Add("Vue d'ensemble");
  TAction& logarithmic = menu.Add("Échelle logarithmique");
  logarithmic.SetAllowChecked(true);
  overview.SetChecked(true);  // not a switch: shown as a plain item
  box->ContextPopup(TPoint{1, 1});
  logarithmic.SetChecked(true);
  logarithmic.SetEnabled(false);
  box->ContextPopup(TPoint{1, 1});
  const auto menus = Menus();
  ASSERT_EQ(menus.size(), 2U);
  EXPECT_EQ(menus[0].items, (std::vector<std::string>{"Vue d'ensemble", "Échelle logarithmique"}));
  EXPECT_EQ(menus[1].items, (std::vector<std::string>{"Vue d'ensemble", "Échelle logarithmique (coché) (grisé)"}));
}

// Keys on the focused box go to the menu's shortcuts first, then to OnKeyDown, which says
// whether it used them; a zoom reaches OnZoom with its factor and abscissa; both through the
// dispatch, which reports what they throw.
TEST_F(ActionsTest, KeysAndZoomsOnTheBoxReachItsHandlersAfterTheMenusShortcuts) {
  int copies = 0;
  menu.Add("Copier l'image", "Ctrl+C").OnExecute = [&](platform::TObject*) { ++copies; };
  std::vector<std::string> keys;
  box->OnKeyDown = [&](const std::string& pressed) {
    EXPECT_TRUE(Application->InHandler());
    keys.push_back(pressed);
    if (pressed == "End") throw std::runtime_error("Erreur de vérification d'étendue");
    return pressed != "Tab";
  };
  EXPECT_TRUE(box->KeyDown("Ctrl+C"));
  EXPECT_TRUE(box->KeyDown("+"));
  EXPECT_FALSE(box->KeyDown("Tab"));
  EXPECT_FALSE(box->KeyDown("End"));
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(keys, (std::vector<std::string>{"+", "Tab", "End"}));
  EXPECT_EQ(errors, (std::vector<std::string>{"Quildra: Erreur de vérification d'étendue."}));

  std::vector<std::pair<double, std::int64_t>> zooms;
  box->OnZoom = [&](double factor, std::int64_t x) { zooms.emplace_back(factor, x); };
  box->Zoom(1.5, 4'000'000'000);
  box->Zoom(1, 10);    // no change: nothing to do
  box->Zoom(0, 10);    // no sense: nothing
  box->Zoom(-2, 10);
  box->Zoom(0.5, 12);
  EXPECT_EQ(zooms, (std::vector<std::pair<double, std::int64_t>>{{1.5, 4'000'000'000}, {0.5, 12}}));
  // Every home's wheel: 1.25 a notch, either way, a trackpad's fraction between.
  EXPECT_DOUBLE_EQ(platform::TPaintBox::WheelZoomFactor(2), 1.5625);
  EXPECT_DOUBLE_EQ(platform::TPaintBox::WheelZoomFactor(-1), 0.8);
  EXPECT_DOUBLE_EQ(platform::TPaintBox::WheelZoomFactor(0), 1);
}

// A box that follows a run is drawn afresh once a frame, however often it is asked.
TEST_F(ActionsTest, AnInvalidatedBoxIsRepaintedOnceAtTheNextFrame) {
  int paints = 0;
  box->OnPaint = [&](platform::TObject*) { ++paints; };
  box->Invalidate();  // the frames do not hold: at once
  EXPECT_EQ(paints, 1);
  home.Frames().Hold();
  for (int i = 0; i < 100; ++i) box->Invalidate();
  EXPECT_EQ(paints, 1);
  home.Frames().Release();
  EXPECT_EQ(paints, 2);
}

// Parts of a box invalidated before a frame are drawn afresh together at the frame, OnPaint's
// canvas clipped to the rectangle that holds them; an empty part asks for nothing.
TEST_F(ActionsTest, InvalidatedPartsAreDrawnTogetherAtTheNextFrameClippedToThem) {
  std::vector<platform::TRect> clips;
  box->OnPaint = [&](platform::TObject*) { clips.push_back(box->Canvas().ClipRect()); };
  home.Frames().Hold();
  box->Invalidate({30, 0, 40, 300});
  box->Invalidate({38, 100, 52, 200});
  box->Invalidate({60, 10, 60, 20});
  EXPECT_TRUE(clips.empty());
  home.Frames().Release();
  EXPECT_EQ(clips, (std::vector<platform::TRect>{{30, 0, 52, 300}}));
  box->Invalidate({5, 5, 5, 9});
  EXPECT_EQ(clips.size(), 1u);
}

}  // namespace
