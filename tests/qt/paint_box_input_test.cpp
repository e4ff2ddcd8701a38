// What the desktop hands the paint box from the keyboard, the wheel and the fingers, and how a
// button that is a switch and a control kept in view show: the keys written as a menu writes
// them, Ctrl + wheel as a zoom around the pointer (the wheel alone scrolls), a pinch as a zoom,
// a switch heard as a checked toggle button.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollArea>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/test_hook.h"
#include "platform/window/application.h"
#include "platform/window/button.h"
#include "platform/window/form.h"
#include "platform/window/paint_box.h"
#include "tests/qt/support/screen.h"

namespace {

using platform::qt::test_hook::ScrollArea;
using platform::qt::test_hook::Widget;
using platform::qt::test_hook::Window;
using test_support::Settle;

class PaintBoxInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBounds(0, 0, 500, 400);
    box = form.CreateControl<platform::TPaintBox>("BoiteDessin");
    box->SetBounds(10, 40, 50'000, 300);
    box->SetTabOrder(0);
    box->OnKeyDown = [this](const std::string& pressed) {
      keys.push_back(pressed);
      return pressed != "Tab";
    };
    box->OnZoom = [this](double factor, std::int64_t x) { zooms.emplace_back(factor, x); };
    form.DoCreate();
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window(form)));
    Settle();
    Widget(*box).setFocus(Qt::TabFocusReason);
  }

  // The wheel turned by `notches` with `modifiers` over the box's widget point `at`.
  void Wheel(QPoint at, double notches, Qt::KeyboardModifiers modifiers) {
    QWidget& widget = Widget(*box);
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, static_cast<int>(notches * 120)),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
  }

  platform::TForm form;
  platform::TPaintBox* box = nullptr;
  std::vector<std::string> keys;
  std::vector<std::pair<double, std::int64_t>> zooms;
};

TEST_F(PaintBoxInputTest, KeysReachTheBoxAsAMenuWritesThem) {
  const std::pair<int, Qt::KeyboardModifiers> pressed[] = {
      {Qt::Key_Plus, Qt::ShiftModifier},  // "+" typed with Shift, as on a French keyboard
      {Qt::Key_Plus, Qt::KeypadModifier}, {Qt::Key_Minus, Qt::NoModifier},   {Qt::Key_Minus, Qt::KeypadModifier},
      {Qt::Key_Left, Qt::NoModifier},     {Qt::Key_Right, Qt::NoModifier},   {Qt::Key_Up, Qt::NoModifier},
      {Qt::Key_Down, Qt::NoModifier},     {Qt::Key_PageUp, Qt::NoModifier},  {Qt::Key_PageDown, Qt::NoModifier},
      {Qt::Key_Home, Qt::NoModifier},     {Qt::Key_End, Qt::KeypadModifier},
  };
  for (const auto& [key, modifiers] : pressed) QTest::keyClick(&Widget(*box), static_cast<Qt::Key>(key), modifiers);
  EXPECT_EQ(keys, (std::vector<std::string>{"+", "+", "-", "-", "Left", "Right", "Up", "Down", "PgUp", "PgDown",
                                            "Home", "End"}));
}

// Ctrl + wheel zooms around the box's abscissa under the pointer, wherever the view stands; the
// wheel alone scrolls the client area and zooms nothing.
TEST_F(PaintBoxInputTest, CtrlWheelZoomsAroundThePointerAndTheWheelAloneScrolls) {
  form.ScrollTo(20'000, 0);
  Settle();
  Wheel(QPoint(100, 50), 1, Qt::ControlModifier);
  Wheel(QPoint(30, 50), -2, Qt::ControlModifier);
  ASSERT_EQ(zooms.size(), 2U);
  // The box's widget stands over its part in view, which starts at 20000 - 10 in the box.
  EXPECT_DOUBLE_EQ(zooms[0].first, 1.25);
  EXPECT_EQ(zooms[0].second, 20'000 - 10 + 100);
  EXPECT_DOUBLE_EQ(zooms[1].first, 0.64);
  EXPECT_EQ(zooms[1].second, 20'000 - 10 + 30);
  // The box leaves the plain wheel to the client area, which Qt hands it to next.
  QWheelEvent plain(QPointF(100, 100), Widget(*box).mapToGlobal(QPoint(100, 100)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&Widget(*box), &plain);
  EXPECT_EQ(zooms.size(), 2U);
  EXPECT_FALSE(plain.isAccepted());

  // A trackpad's pinch, as the system gives it: the spread's change, around its point.
  const QPointF at(60, 50);
  QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                            Widget(*box).mapToGlobal(at), 0.5, QPointF());
  QApplication::sendEvent(&Widget(*box), &pinch);
  ASSERT_EQ(zooms.size(), 3U);
  EXPECT_DOUBLE_EQ(zooms[2].first, 1.5);
  EXPECT_EQ(zooms[2].second, box->VisiblePart().Left + 60);
}

// A switch is a checkable button that shows its state and is heard as a checked toggle; a plain
// button has no state.
TEST_F(PaintBoxInputTest, ASwitchIsHeardAsACheckedToggleButton) {
  auto* button = form.CreateControl<platform::TButton>("Logarithme");
  button->SetBounds(0, 5, 120, 22);
  button->SetCaption("Échelle logarithmique");
  button->SetAllowDown(true);
  button->OnClick = [button](platform::TObject*) { button->SetDown(!button->Down()); };
  auto* plain = form.CreateControl<platform::TButton>("Simple");
  plain->SetBounds(130, 5, 80, 22);
  plain->OnClick = [](platform::TObject*) {};
  Settle();
  const auto checked = [](platform::TButton& b) {
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&Widget(b));
    return std::pair{shown->state().checkable != 0, shown->state().checked != 0};
  };
  EXPECT_EQ(checked(*button), std::pair(true, false));
  QTest::mouseClick(&Widget(*button), Qt::LeftButton);
  EXPECT_TRUE(button->Down());
  EXPECT_EQ(checked(*button), std::pair(true, true));
  // A handler that leaves the state as it was: the button shows that state, whatever Qt did.
  button->OnClick = [](platform::TObject*) {};
  QTest::mouseClick(&Widget(*button), Qt::LeftButton);
  EXPECT_EQ(checked(*button), std::pair(true, true));
  EXPECT_TRUE(static_cast<QPushButton&>(Widget(*button)).isChecked());
  QTest::mouseClick(&Widget(*plain), Qt::LeftButton);
  EXPECT_EQ(checked(*plain), std::pair(false, false));
}

// A button kept in view stays at the same place of the window's view while the client area
// scrolls under it.
TEST_F(PaintBoxInputTest, AControlKeptInViewStaysWhereItIsWhileTheClientAreaScrolls) {
  auto* button = form.CreateControl<platform::TButton>("Zoom");
  button->SetBounds(0, 10, 90, 22);
  button->SetCaption("Zoom avant");
  button->KeepInView(*box, 5);
  Settle();
  QWidget& viewport = *ScrollArea(form).viewport();
  const QRect first = Widget(*button).geometry();
  EXPECT_EQ(first.right() + 1, viewport.width() - 5);
  for (const std::int64_t x : {std::int64_t{1000}, std::int64_t{30'000}, std::int64_t{0}}) {
    form.ScrollTo(x, 0);
    Settle();
    EXPECT_EQ(Widget(*button).geometry(), first) << "view at " << x;
    EXPECT_TRUE(Widget(*button).isVisible());
  }
}

}  // namespace
