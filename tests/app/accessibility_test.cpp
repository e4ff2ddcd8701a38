// What assistive technologies announce for each field and button.
#include <QAccessible>
#include <cstdlib>
#include <vector>

#include <set>
#include <string>

#include "tests/app/main_window_fixture.h"

namespace {

std::string AccessibleName(const platform::TControl& control) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&Widget(control));
  return accessible ? accessible->text(QAccessible::Name).toStdString() : std::string();
}

// Each field by what it holds: where one label stands for two fields ("Résultat", the two "%"
// beside the bars), each field says which side it shows, so that no two fields sound alike.
TEST_F(MainWindowTest, FieldsAreNamedByWhatTheyHoldAndButtonsByTheirCaptions) {
  ShowWindow();
  const std::pair<const platform::TControl*, const char*> named[] = {
      {window->Edit1, "Nombre de lancers"},
      {window->Edit2, "durée tirage milliseconde(s)"},
      {window->Edit3, "PILE"},
      {window->Edit4, "PILE (%)"},
      {window->Edit5, "FACE"},
      {window->Edit6, "FACE(%)"},
      {window->Edit7, "Résultat : PILE"},
      {window->Edit8, "Résultat : FACE"},
      {window->Edit9, "TOTAL"},
      {window->Edit10, "TOTAL(%)"},
      {window->Edit11, "Pourcentage de PILE"},
      {window->Edit12, "Pourcentage de FACE"},
      {window->Button1, "Départ"},
      {window->Button2, "Stop"},
      {window->Button4, "Départ"},
      {window->Button5, "Stop"},
  };
  std::set<std::string> fieldNames;
  for (const auto& [control, name] : named) {
    EXPECT_EQ(AccessibleName(*control), name) << control->Name();
    if (dynamic_cast<const platform::TEdit*>(control)) {
      EXPECT_TRUE(fieldNames.insert(AccessibleName(*control)).second) << control->Name() << " sounds like another field";
    }
  }
  EXPECT_EQ(fieldNames.size(), 12u);
  EXPECT_EQ(AccessibleName(*window->BoiteDessin), window->Label14->Caption());
}

// The ring of a control's outer two pixels, as the screen shows it in `screen`.
std::vector<QColor> Ring(const QImage& screen, const QWidget& control) {
  const QRect r(control.mapTo(control.window(), QPoint(0, 0)), control.size());
  std::vector<QColor> ring;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const bool inner = x > r.left() + 1 && x < r.right() - 1 && y > r.top() + 1 && y < r.bottom() - 1;
      if (!inner) ring.push_back(screen.pixelColor(x, y));
    }
  }
  return ring;
}

// How far apart two colours are, channel by channel.
int Distance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Every control that takes the keyboard focus shows it on the screen, around its edge and within
// its place: most of its outer ring changes clearly when the focus comes to it, and its place and
// size stay.
// The view's buttons are seen zoomed, where each of them has something to do.
TEST_F(MainWindowTest, EveryControlThatTakesTheFocusShowsItAroundItsEdge) {
  ShowWindow();
  Run("1000");
  window->BoutonVueEnsemble->Click();
  window->BoutonZoomAvant->Click();
  window->ScrollTo(0, 0);
  test_support::Settle();
  const platform::TControl* controls[] = {
      window->Edit1,  window->Edit2,   window->Button1,           window->Button2,            window->Edit3,
      window->Edit4,  window->Edit5,   window->Edit6,             window->Edit7,              window->Edit8,
      window->Edit9,  window->Edit10,  window->Edit11,            window->Edit12,             window->Button4,
      window->Button5, window->BoutonVueEnsemble, window->BoutonTailleReelle, window->BoutonLogarithme,
      window->BoutonZoomAvant, window->BoutonZoomArriere};
  for (const platform::TControl* control : controls) {
    SCOPED_TRACE(control->Name());
    QWidget& shown = Widget(*control);
    QWidget& other = Widget(control == window->Edit2 ? *window->Edit1 : *window->Edit2);
    other.setFocus(Qt::TabFocusReason);
    test_support::Settle();
    const QRect place = shown.geometry();
    const std::vector<QColor> without = Ring(test_support::ScreenOf(Window(*window)), shown);
    shown.setFocus(Qt::TabFocusReason);
    test_support::Settle();
    ASSERT_TRUE(shown.hasFocus());
    const std::vector<QColor> with = Ring(test_support::ScreenOf(Window(*window)), shown);
    EXPECT_EQ(shown.geometry(), place);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < with.size(); ++i) changed += Distance(with[i], without[i]) >= 150 ? 1 : 0;
    EXPECT_GE(changed * 10, with.size() * 9) << changed << " of the ring's " << with.size() << " pixels change";
  }
}

}  // namespace
