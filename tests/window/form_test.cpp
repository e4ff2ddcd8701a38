// The window: stacking of controls, keyboard order and the scroll range.
#include "platform/window/form.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

#include "platform/window/edit.h"
#include "platform/window/label.h"
#include "tests/qt_support/screen.h"

namespace {

// The label is created after the edit field and overlaps it from y 15, yet the point inside the
// edit field must still show its white, while the label shows its lime beside it.
TEST(Form, ControlsDrawnByTheWindowLieUnderEditFieldsWhateverTheirCreationOrder) {
  platform::TForm form;
  form.SetBounds(0, 0, 300, 200);
  auto* edit = form.CreateControl<platform::TEdit>("Edit1");
  edit->SetBounds(10, 10, 60, 28);
  edit->SetColor(platform::clWindow);
  auto* bar = form.CreateControl<platform::TLabel>("Labelp");
  bar->SetColor(platform::clLime);
  bar->move(0, 15);
  bar->SetWidth(200);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  test_support::Settle();

  const QImage screen = test_support::ScreenOf(form);
  EXPECT_EQ(screen.pixelColor(edit->mapTo(&form, QPoint(30, 14))), QColor(Qt::white));
  EXPECT_EQ(screen.pixelColor(bar->mapTo(&form, QPoint(150, 5))), QColor(Qt::green));
}

TEST(Form, TabFollowsTheKeyboardOrderAndEditFieldsSelectTheirText) {
  platform::TForm form;
  form.SetBounds(0, 0, 300, 200);
  // They are created in the reverse of the wanted order, so the focus path comes from SetTabOrder
  // and not from creation.
  auto* second = form.CreateControl<platform::TEdit>("Second");
  auto* first = form.CreateControl<platform::TEdit>("First");
  second->SetBounds(10, 50, 60, 28);
  first->SetBounds(10, 10, 60, 28);
  second->SetText("250");
  form.SetTabOrder(second, 1);
  form.SetTabOrder(first, 0);
  form.DoCreate();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

  EXPECT_EQ(QApplication::focusWidget(), first);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), second);
  // Entering an edit field with Tab selects all of its text.
  EXPECT_EQ(second->selectedText(), "250");
}

// The width follows each caption change, an empty caption still leaves a narrow width under 10,
// and an explicit SetWidth then holds.
TEST(Form, LabelsSizeThemselvesToTheirCaption) {
  platform::TForm form;
  auto* label = form.CreateControl<platform::TLabel>("Label1");
  label->SetCaption("Nombre de lancers");
  const int oneLine = label->Width();
  label->SetCaption("Nombre de lancers, encore");
  EXPECT_GT(label->Width(), oneLine);
  label->SetCaption("");
  EXPECT_GT(label->Width(), 0);
  EXPECT_LT(label->Width(), 10);
  label->SetWidth(108);
  EXPECT_EQ(label->Width(), 108);
}

}  // namespace

namespace {

TEST(Form, ASizeTheUserGaveIsKeptWhenTheWindowIsShownAgain) {
  platform::TForm form;
  form.SetBounds(10, 10, 400, 300);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // This resize stands for one made by the user after SetBounds; the hide and show that follow
  // must not bring back 400 by 300.
  form.resize(500, 350);
  form.hide();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  test_support::Settle();
  EXPECT_EQ(form.size(), QSize(500, 350));
}

}  // namespace
