// The chart's menu on the desktop: the chart takes the focus after the last button; its menu
// opens by the mouse, Shift+F10 and the menu key; « Enregistrer les données… » writes the run's
// counts to the file chosen in the dialog, does nothing when the dialog is cancelled, and says
// why in the error box when the system refuses the file, the run left as it was.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <sstream>

#include "tests/app/main_window_fixture.h"
#include "tests/app/menu_driver.h"
#include "platform/runtime/number_text.h"
#include "tests/support/reference_run.h"

namespace {

// The items of a menu as it shows them: its text, "(grisé)" when disabled.
std::vector<std::string> Items(QWidget& menu) {
  std::vector<std::string> items;
  for (const QAction* action : static_cast<QMenu&>(menu).actions()) {
    items.push_back(action->text().toStdString() + (action->isEnabled() ? "" : " (grisé)"));
  }
  return items;
}

class ChartMenuTest : public MainWindowTest {
 protected:
  QWidget& Chart() { return Widget(*window->BoiteDessin); }

  // A right click at the chart's point `at`, through the window as the platform delivers it.
  void RightClick(QPoint at) {
    QWidget& top = *Chart().window();
    QTest::mouseClick(top.windowHandle(), Qt::RightButton, {}, Chart().mapTo(&top, at));
  }

  // Chooses « Enregistrer les données… », the menu's third item, from the keyboard and answers
  // the dialog with `answer` (empty: cancel). Returns the name the dialog suggested.
  std::string SaveDataAs(const QString& answer) { return ChooseAndSaveAs(Chart(), 3, answer); }

  QTemporaryDir folder;
};

TEST_F(ChartMenuTest, TheChartTakesTheFocusAfterTheLastButtonAndItsMenuOpensByKeyboardAndMouse) {
  ShowWindow();
  Widget(*window->Button5).setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &Chart());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &Widget(*window->BoutonVueEnsemble));

  std::vector<std::vector<std::string>> seen;
  std::vector<QPoint> where;
  const auto look = [&](QWidget& menu) {
    seen.push_back(Items(menu));
    // What screen readers are told: a popup menu and its item's caption.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&menu);
    EXPECT_EQ(accessible->role(), QAccessible::PopupMenu);
    ASSERT_EQ(accessible->childCount(), 8);  // then the views' five (chart_view_test.cpp)
    EXPECT_EQ(accessible->child(0)->text(QAccessible::Name).toStdString(), "Copier l'image");
    EXPECT_EQ(accessible->child(1)->text(QAccessible::Name).toStdString(), "Enregistrer l'image…");
    EXPECT_EQ(accessible->child(2)->text(QAccessible::Name).toStdString(), "Enregistrer les données…");
    where.push_back(menu.pos());
    static_cast<QMenu&>(menu).close();
  };
  {
    WhenShown menu(OpenMenu, look);
    Chart().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Chart(), Qt::Key_F10, Qt::ShiftModifier);
  }
  {
    // The menu key, as the desktop's platform passes it on.
    WhenShown menu(OpenMenu, look);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), Chart().mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(&Chart(), &key);
  }
  {
    WhenShown menu(OpenMenu, look);
    RightClick(QPoint(200, 300));
  }
  ASSERT_EQ(seen.size(), 3U);
  // Before any toss there is nothing to take out of the chart.
  for (const auto& items : seen) {
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 3),
              (std::vector<std::string>{"Copier l'image (grisé)", "Enregistrer l'image… (grisé)",
                                        "Enregistrer les données… (grisé)"}));
  }
  // The keyboard's menu opens inside the chart's top-left corner, the mouse's at the pointer.
  const QPoint corner = Chart().mapToGlobal(QPoint(0, 0));
  EXPECT_GE(where[0].x(), corner.x());
  EXPECT_LE(where[0].x(), corner.x() + 20);
  EXPECT_EQ(where[2], Chart().mapToGlobal(QPoint(200, 300)));

  window->Edit1->SetText("10");
  window->Button1->Click();
  {
    WhenShown menu(OpenMenu, look);
    RightClick(QPoint(20, 20));
  }
  EXPECT_EQ(std::vector<std::string>(seen.back().begin(), seen.back().begin() + 3),
            (std::vector<std::string>{"Copier l'image", "Enregistrer l'image…", "Enregistrer les données…"}));
}

// The chart that has the keyboard focus shows it with the window's focus ring along its edge;
// the picture within is unchanged, and the frame goes with the focus.
TEST_F(ChartMenuTest, TheFocusedChartShowsAFocusFrame) {
  ShowWindow();
  const QRect shown = VisibleRect(*window->BoiteDessin);
  const auto grab = [&] {
    test_support::Settle();
    return Window(*window).grab().toImage().copy(QRect(Chart().mapTo(&Window(*window), QPoint(0, 0)),
                                                       shown.size()));
  };
  const QImage before = grab();
  Widget(*window->Button5).setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), &Chart());
  const QImage focused = grab();
  int edgeChanges = 0;
  for (int x = 0; x < before.width(); ++x) edgeChanges += before.pixel(x, 1) != focused.pixel(x, 1) ? 1 : 0;
  EXPECT_GT(edgeChanges, before.width() / 4);
  const QRect inside = before.rect().adjusted(8, 8, -8, -8);
  EXPECT_EQ(before.copy(inside), focused.copy(inside));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(grab(), before);
}

// The file's rows, parsed back: the fields of every line after the byte-order mark, separated
// by ";" where the decimal separator is ",", by "," elsewhere.
std::vector<std::vector<std::string>> ReadRows(const QString& name) {
  const char separator = platform::DecimalSeparator() == "," ? ';' : ',';
  QFile file(name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string text = file.readAll().toStdString();
  EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
  std::vector<std::vector<std::string>> rows;
  std::stringstream lines(text.substr(3));
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.back(), '\r');
    line.pop_back();
    std::vector<std::string> fields;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, separator);) fields.push_back(cell);
    rows.push_back(std::move(fields));
  }
  return rows;
}

// Each coin's count after every toss, in the file, equals the independent replay of the run.
void ExpectCountsOfReplay(const std::vector<std::vector<std::string>>& rows, std::int32_t tosses) {
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(tosses) + 1);
  const test_support::ReferenceRun reference = test_support::SimulateRun(0, tosses);
  for (std::int32_t n = 1; n <= tosses; ++n) {
    const auto& row = rows[static_cast<std::size_t>(n)];
    ASSERT_EQ(row.size(), 24U);
    EXPECT_EQ(row[0], std::to_string(n));
    for (std::size_t coin = 0; coin < 20; ++coin) {
      EXPECT_EQ(row[coin + 1], std::to_string(reference.counts[coin][static_cast<std::size_t>(n)]))
          << "coin " << coin + 1 << ", toss " << n;
    }
  }
}

TEST_F(ChartMenuTest, SavingTheDataWritesTheRunsCountsUnderTheNameChosen) {
  ShowWindow();
  Run("100");
  const QString name = folder.filePath("classe de 2nde.csv");
  const std::string suggested = SaveDataAs(name);
  EXPECT_EQ(QFileInfo(QString::fromStdString(suggested)).fileName(), "intervalle-de-fluctuation-100-lancers.csv");
  EXPECT_TRUE(errors.empty());
  const auto rows = ReadRows(name);
  ExpectCountsOfReplay(rows, 100);
  const std::string point = platform::DecimalSeparator();
  EXPECT_EQ(rows[100][21], "40" + point + "0");
  EXPECT_EQ(rows[100][22], "60" + point + "0");
  // Nothing else is left in the folder.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"classe de 2nde.csv"});
}

TEST_F(ChartMenuTest, AStoppedRunsFileEndsAtTheLastTossMade) {
  ShowWindow();
  OnEveryToss([this](int n) {
    if (n == 37) window->Button2->Click();
  });
  Run("100", "1");
  StopWatching();
  ASSERT_EQ(window->Edit9->Text(), "37");
  const QString name = folder.filePath("arrêt.csv");
  SaveDataAs(name);
  ExpectCountsOfReplay(ReadRows(name), 37);
}

// The dialog asks, in French as every text of the program, before it replaces a file.
TEST_F(ChartMenuTest, AFileOfTheSameNameIsReplacedOnceTheUserSaysSoInFrench) {
  ShowWindow();
  Run("100");
  const QString name = folder.filePath("séance.csv");
  QFile old(name);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("ancien");
  old.close();
  std::string question;
  WhenShown confirm([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                    [&](QWidget& widget) {
                      auto& box = static_cast<QMessageBox&>(widget);
                      question = box.text().toStdString();
                      box.button(QMessageBox::Yes)->click();
                    });
  SaveDataAs(name);
  EXPECT_NE(question.find("existe déjà"), std::string::npos) << question;
  ExpectCountsOfReplay(ReadRows(name), 100);
}

TEST_F(ChartMenuTest, ACancelledDialogDoesNothing) {
  ShowWindow();
  Run("100");
  SaveDataAs({});
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// The tests run as root, whom no permission stops: the folder named is a plain file, which the
// system refuses as honestly.
TEST_F(ChartMenuTest, AFileTheSystemRefusesIsReportedInFrenchWithItsNameAndTheRunIsKept) {
  ShowWindow();
  Run("100");
  const std::string summary = window->BoiteDessin->AccessibleDescription();
  QFile plain(folder.filePath("pas-un-dossier"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.write("déjà là");
  plain.close();
  const QString name = folder.filePath("pas-un-dossier/données.csv");
  SaveDataAs(name);
  EXPECT_EQ(errors, (std::vector<std::string>{"Impossible d'enregistrer « " + name.toStdString() +
                                              " » : N'est pas un dossier."}));
  EXPECT_EQ(window->Edit9->Text(), "100");
  EXPECT_EQ(window->BoiteDessin->AccessibleDescription(), summary);
  ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
  EXPECT_EQ(plain.readAll().toStdString(), "déjà là");
}

}  // namespace
