// Qt's own texts in the window, as the user meets them: the context menus of an edit field and
// of a scroll bar, read from the menu on the screen. They are French whatever the user's
// language: CTest runs this under French and under English settings.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/test_hook.h"
#include "platform/window/edit.h"
#include "platform/window/form.h"

namespace {

using platform::qt::test_hook::ScrollArea;
using platform::qt::test_hook::Widget;
using platform::qt::test_hook::Window;

// An action's text as read: without its mnemonic mark and its shortcut.
std::string Read(const QAction& action) {
  QString text = action.text().section(QLatin1Char('\t'), 0, 0);
  text.remove(QLatin1Char('&'));
  return text.toStdString();
}

// The texts of the menu `widget` opens for a right click at `at`, read while the menu is on the
// screen, then closed. A menu may be run in the event's handler or after it.
std::vector<std::string> ContextMenu(QWidget& widget, QPoint at) {
  auto texts = std::make_shared<std::vector<std::string>>();
  auto read = std::make_shared<bool>(false);
  QTimer::singleShot(0, [texts, read] {
    *read = true;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) return;
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) texts->push_back(Read(*action));
    }
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
  QCoreApplication::sendEvent(&widget, &event);
  EXPECT_TRUE(QTest::qWaitFor([read] { return *read; })) << "the menu was never read";
  return *texts;
}

class QtTexts : public ::testing::Test {
 protected:
  QtTexts() {
    form.SetBounds(0, 0, 300, 200);
    edit = form.CreateControl<platform::TEdit>("Edit1");
    edit->SetBounds(10, 10, 60, 28);
    edit->SetText("100");
    // Beyond the view: the window shows its scroll bars.
    auto* far = form.CreateControl<platform::TEdit>("Edit2");
    far->SetBounds(600, 400, 60, 28);
    form.Show();
  }

  platform::TForm form;
  platform::TEdit* edit = nullptr;
};

TEST_F(QtTexts, AnEditFieldsContextMenuIsFrench) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window(form)));
  const std::vector<std::string> expected = {"Annuler", "Rétablir", "Couper", "Copier",
                                             "Coller",  "Supprimer", "Tout sélectionner"};
  EXPECT_EQ(ContextMenu(Widget(*edit), {20, 10}), expected);
}

TEST_F(QtTexts, AScrollBarsContextMenuIsFrench) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window(form)));
  QScrollBar& horizontal = *ScrollArea(form).horizontalScrollBar();
  QScrollBar& vertical = *ScrollArea(form).verticalScrollBar();
  ASSERT_TRUE(horizontal.isVisible() && vertical.isVisible());
  const std::vector<std::string> across = {"Défiler jusqu'ici", "Bord gauche", "Bord droit", "Page précédente",
                                           "Page suivante", "Défiler vers la gauche", "Défiler vers la droite"};
  EXPECT_EQ(ContextMenu(horizontal, {20, 5}), across);
  const std::vector<std::string> down = {"Défiler jusqu'ici", "Haut", "Bas", "Page précédente",
                                         "Page suivante", "Défiler vers le haut", "Défiler vers le bas"};
  EXPECT_EQ(ContextMenu(vertical, {5, 20}), down);
}

}  // namespace
