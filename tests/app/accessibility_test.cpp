// What assistive technologies announce for each field and button.
#include <QAccessible>

#include "tests/app/main_window_fixture.h"

namespace {

std::string AccessibleName(const platform::TControl& control) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&Widget(control));
  return accessible ? accessible->text(QAccessible::Name).toStdString() : std::string();
}

TEST_F(MainWindowTest, FieldsAreNamedByTheirLabelsAndButtonsByTheirCaptions) {
  ShowWindow();
  const std::pair<const platform::TControl*, const char*> named[] = {
      {window->Edit1, "Nombre de lancers"},
      {window->Edit2, "durée tirage milliseconde(s)"},
      {window->Edit3, "PILE"},
      {window->Edit4, "PILE (%)"},
      {window->Edit5, "FACE"},
      {window->Edit6, "FACE(%)"},
      {window->Edit7, "Résultat"},
      {window->Edit8, "Résultat"},
      {window->Edit9, "TOTAL"},
      {window->Edit10, "TOTAL(%)"},
      {window->Edit11, "%"},
      {window->Edit12, "%"},
      {window->Button1, "Départ"},
      {window->Button2, "Stop"},
      {window->Button4, "Départ"},
      {window->Button5, "Stop"},
  };
  for (const auto& [control, name] : named) {
    EXPECT_EQ(AccessibleName(*control), name) << control->Name();
  }
  EXPECT_EQ(AccessibleName(*window->BoiteDessin), window->Label14->Caption());
}

}  // namespace
