// The window: stacking of controls, keyboard order, labels sized to their captions, and the
// size the user gave.
#include "platform/window/form.h"

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLineEdit>
#include <QtTest/QTest>

#include "platform/qt/test_hook.h"
#include "platform/window/edit.h"
#include "platform/window/label.h"
#include "tests/qt/support/screen.h"

namespace {

using platform::qt::test_hook::Widget;
using platform::qt::test_hook::Window;

TEST(Form, ControlsDrawnByTheWindowLieUnderEditFieldsWhateverTheirCreationOrder) {
  platform::TForm form;
  form.SetBounds(0, 0, 300, 200);
  auto* edit = form.CreateControl<platform::TEdit>("Edit1");
  edit->SetBounds(10, 10, 60, 28);
  edit->SetColor(platform::clWindow);
  auto* bar = form.CreateControl<platform::TLabel>("Labelp");
  bar->SetColor(platform::clLime);
  bar->SetPosition(0, 15);
  bar->SetWidth(200);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window(form)));
  test_support::Settle();

  const QImage screen = test_support::ScreenOf(Window(form));
  EXPECT_EQ(screen.pixelColor(Widget(*edit).mapTo(&Window(form), QPoint(30, 14))), QColor(Qt::white));
  EXPECT_EQ(screen.pixelColor(Widget(*bar).mapTo(&Window(form), QPoint(150, 5))), QColor(Qt::green));
}

// A window with two fields, the second first in creation order and second in keyboard order.
class TwoFields : public ::testing::Test {
 protected:
  TwoFields() {
    form.SetBounds(0, 0, 300, 200);
    second = form.CreateControl<platform::TEdit>("Second");
    first = form.CreateControl<platform::TEdit>("First");
    second->SetBounds(10, 50, 60, 28);
    first->SetBounds(10, 10, 60, 28);
    second->SetTabOrder(1);
    first->SetTabOrder(0);
  }
  void Show() {
    form.DoCreate();
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window(form)));
  }

  platform::TForm form;
  platform::TEdit* first = nullptr;
  platform::TEdit* second = nullptr;
};

TEST_F(TwoFields, TabFollowsTheKeyboardOrderAndEditFieldsSelectTheirText) {
  second->SetText("250");
  Show();
  EXPECT_EQ(QApplication::focusWidget(), &Widget(*first));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &Widget(*second));
  EXPECT_EQ(static_cast<QLineEdit&>(Widget(*second)).selectedText(), "250");
}

// Scrolled to the far end of a chart billions of pixels wide, Tab brings the next field into
// view, and the field's widget stands where the field is.
TEST_F(TwoFields, TheFieldTheKeyboardMovesToIsScrolledIntoView) {
  auto* chart = form.CreateControl<platform::TLabel>("Chart");
  chart->SetBounds(0, 100, 0, 600);
  chart->SetWidth(5'000'000'000);
  Show();
  form.ScrollTo(4'000'000'000, 500);
  test_support::Settle();
  ASSERT_FALSE(Widget(*second).visibleRegion().boundingRect().contains(QRect(0, 0, 60, 28)));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  test_support::Settle();
  EXPECT_EQ(QApplication::focusWidget(), &Widget(*second));
  EXPECT_EQ(form.ScrollPosition(), (platform::TPoint{10, 50}));
  EXPECT_EQ(Widget(*second).pos(), QPoint(0, 0));
}

TEST(Form, EditFieldsSelectTheirWholeTextOnlyWhenTheKeyboardBringsTheFocus) {
  platform::TForm form;
  form.SetBounds(0, 0, 300, 200);
  auto* edit = form.CreateControl<platform::TEdit>("Edit1");
  edit->SetBounds(10, 10, 60, 28);
  edit->SetText("1000");
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window(form)));
  auto& shown = static_cast<QLineEdit&>(Widget(*edit));

  // Coming back to the window or closing the field's context menu keeps the cursor where the
  // user left it, so that "Coller" pastes there instead of over the whole text.
  const std::pair<Qt::FocusReason, const char*> cases[] = {
      {Qt::TabFocusReason, "1000"}, {Qt::BacktabFocusReason, "1000"},  {Qt::ShortcutFocusReason, "1000"},
      {Qt::MouseFocusReason, ""},   {Qt::ActiveWindowFocusReason, ""}, {Qt::PopupFocusReason, ""},
      {Qt::OtherFocusReason, ""},
  };
  for (const auto& [reason, selected] : cases) {
    shown.setCursorPosition(2);
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(&shown, &out);
    QFocusEvent in(QEvent::FocusIn, reason);
    QApplication::sendEvent(&shown, &in);
    EXPECT_EQ(shown.selectedText().toStdString(), selected) << "focus reason " << reason;
  }
}

TEST(Form, ASizeTheUserGaveIsKeptWhenTheWindowIsShownAgain) {
  platform::TForm form;
  form.SetBounds(10, 10, 400, 300);
  QWidget& window = Window(form);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.resize(500, 350);
  window.hide();
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  test_support::Settle();
  EXPECT_EQ(window.size(), QSize(500, 350));
}

}  // namespace
