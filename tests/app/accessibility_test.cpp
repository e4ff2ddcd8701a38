// What assistive technologies announce for each field and button.
#include <QAccessible>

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

}  // namespace
