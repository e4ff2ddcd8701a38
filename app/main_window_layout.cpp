// The window's layout: every control with its place, size, text, font, colour, keyboard
// order and handler, in creation order.
#include "app/main_window.h"
#include "app/resources/MAINICON.xpm"

#include <iterator>

namespace {

using platform::TColor;
using platform::TFont;

const TFont kWindowFont{"MS Sans Serif", -19, platform::clBlack};
const TFont kFont16{"MS Sans Serif", -16, platform::clWindowText};
const TFont kFont13{"MS Sans Serif", -13, platform::clWindowText};

// The view's buttons, left to right, with their widths at kFont13: a row just above the chart,
// below the second "Départ" and "Stop", at the right end of the chart's part in view.
struct ViewButton {
  const char* name;
  int width;
};
constexpr ViewButton kViewButtons[] = {
    {"BoutonVueEnsemble", 106}, {"BoutonTailleReelle", 80}, {"BoutonLogarithme", 138},
    {"BoutonZoomAvant", 84},    {"BoutonZoomArriere", 88},
};
constexpr int kViewButtonsTop = 226;
constexpr int kViewButtonsHeight = 22;
constexpr int kViewButtonsGap = 3;

}  // namespace

// Runs first in the constructor: BuildChartMenu hangs its menu on BoiteDessin and BuildViewButtons
// places buttons against it, so the chart must exist before either runs.
void TForm1::BuildLayout() {
  using namespace platform;

  SetCaption("QUILDRA_INTERVALLE_DE_FLUCTUATION");
  SetColor(clBtnFace);
  SetFont(kWindowFont);
  SetIcon(MAINICON);
  SetBounds(288, 274, 853, 608);
  // The creation handler allocates the series and runs the chart's creation pass, which reads
  // Edit1 and draws into BoiteDessin; both are made below.
  OnCreate = [this](TObject* sender) { initialisation(sender); };

  // Labels keep the form's face colour unless given one; Labelp and Labelf use lime and yellow as
  // the bars whose widths a run sets.
  const auto label = [this](const char* name, int left, int top, const char* caption, const TFont& font,
                            TColor colour = clBtnFace) {
    TLabel* control = CreateControl<TLabel>(name);
    control->SetFont(font);
    control->SetColor(colour);
    control->SetCaption(caption);
    control->SetPosition(left, top);
    return control;
  };
  const auto edit = [this](const char* name, int left, int top, int width, const char* text,
                           const TFont& font, TColor colour, int tab) {
    TEdit* control = CreateControl<TEdit>(name);
    control->SetFont(font);
    control->SetColor(colour);
    // Every field is 28 pixels high; only its place, width, text and colours differ.
    control->SetBounds(left, top, width, 28);
    control->SetText(text);
    control->SetTabOrder(tab);
    return control;
  };
  const auto button = [this](const char* name, int left, int top, int height, const char* caption,
                             const TFont& font, int tab, void (TForm1::*handler)(TObject*)) {
    TButton* control = CreateControl<TButton>(name);
    control->SetFont(font);
    // Every design button is 63 pixels wide. The member pointer is called on this form, so both
    // "Départ" buttons share one handler and both "Stop" buttons share the other.
    control->SetBounds(left, top, 63, height);
    control->SetCaption(caption);
    control->SetTabOrder(tab);
    control->OnClick = [this, handler](TObject* sender) { (this->*handler)(sender); };
    return control;
  };

  Label1 = label("Label1", 13, 13, "Nombre de lancers", kFont16);
  Label2 = label("Label2", 7, 47, "durée tirage", kFont16);
  Label3 = label("Label3", 20, 80, "PILE", kFont16);
  Label5 = label("Label5", 100, 80, "FACE", kFont16);
  Label7 = label("Label7", 20, 133, "PILE (%)", kFont16);
  Label8 = label("Label8", 93, 133, "FACE(%)", kFont16);
  Label11 = label("Label11", 327, 87, "Résultat", kFont16);
  TOTAL = label("TOTAL", 173, 80, "TOTAL", kFont16);
  Label4 = label("Label4", 173, 133, "TOTAL(%)", kFont16);
  Label6 = label("Label6", 160, 47, "milliseconde(s)", kFont13);
  // Empty captions: these two labels show only their colour, as the PILE and FACE bar gauges.
  Labelp = label("Labelp", 93, 193, "", kWindowFont, clLime);
  Labelf = label("Labelf", 93, 220, "", kWindowFont, clYellow);
  Label9 = label("Label9", 13, 192, "PILE(%)", kWindowFont);
  Label10 = label("Label10", 13, 220, "FACE(%)", kWindowFont);
  Label12 = label("Label12", 287, 220, "%", kWindowFont);
  Label13 = label("Label13", 288, 192, "%", kWindowFont);

  BoiteDessin = CreateControl<TPaintBox>("BoiteDessin");
  // This width is only the first; ViewChanged sets the chart's width from the chosen view and the
  // window's width.
  BoiteDessin->SetBounds(13, 253, 448, 164);
  BoiteDessin->OnPaint = [this](TObject* sender) { dessine_axes_courbe(sender); };
  BoiteDessin->OnHint = [this](std::int64_t x, std::int64_t) { return ChartHint(x); };
  BoiteDessin->OnKeyDown = [this](const std::string& keys) { return ChartKey(keys); };

  Label14 = label("Label14", 63, 257,
                  "Evolution  des fréquences ( %) de piles au fur et à mesure des tirages pour 20 pièces "
                  "équilibrées  et courbes enveloppantes",
                  kWindowFont);

  // A run reads its tosses count from Edit1 (100 here) and its delay in milliseconds from Edit2 (1
  // here); tab order runs 0 to 15 through the design's controls.
  Edit1 = edit("Edit1", 167, 7, 67, "100", kFont16, clWindow, 0);
  Edit2 = edit("Edit2", 100, 40, 54, "1", kFont16, clWindow, 1);
  Button1 = button("Button1", 260, 13, 21, "Départ", kFont16, 2, &TForm1::experience_et_tableau_frequences);
  Button2 = button("Button2", 340, 13, 21, "Stop", kFont16, 3, &TForm1::arret_experiences);
  Edit3 = edit("Edit3", 13, 100, 48, "0", kFont16, clLime, 4);
  Edit4 = edit("Edit4", 13, 153, 55, "0", kFont16, clLime, 5);
  Edit5 = edit("Edit5", 93, 100, 55, "0", kFont16, clYellow, 6);
  Edit6 = edit("Edit6", 93, 153, 55, "0", kFont16, clYellow, 7);
  Edit7 = edit("Edit7", 293, 113, 55, "", kFont16, clWindow, 8);
  Edit8 = edit("Edit8", 360, 113, 54, "", kFont16, clWindow, 9);
  Edit9 = edit("Edit9", 173, 100, 55, "0", kFont16, clBtnFace, 10);
  Edit10 = edit("Edit10", 173, 153, 55, "0", kFont16, clBtnFace, 11);
  Edit11 = edit("Edit11", 240, 192, 41, "", kWindowFont, clBtnFace, 12);
  Edit12 = edit("Edit12", 240, 220, 41, "", kWindowFont, clBtnFace, 13);
  Button4 =
      button("Button4", 320, 193, 20, "Départ", kWindowFont, 14, &TForm1::experience_et_tableau_frequences);
  Button5 = button("Button5", 393, 193, 20, "Stop", kWindowFont, 15, &TForm1::arret_experiences);
  // The chart takes the focus after the design's controls, so that the keyboard reaches its
  // menu and its keys; the view's buttons come after it.
  BoiteDessin->SetTabOrder(16);

  // What each field stands for, as its label says; where one label stands for two fields, each
  // field's name says what it holds, so that no two fields are announced alike.
  Label1->SetFocusControl(*Edit1);
  Label2->SetFocusControl(*Edit2);
  // Label2 and Label6 surround Edit2, so both name it.
  Label6->SetFocusControl(*Edit2);
  Label3->SetFocusControl(*Edit3);
  Label7->SetFocusControl(*Edit4);
  Label5->SetFocusControl(*Edit5);
  Label8->SetFocusControl(*Edit6);
  // Edit7 and Edit8 share the one label "Résultat", so each gets a name of its own instead of a
  // focus label.
  Edit7->SetAccessibleName("Résultat : PILE");
  Edit8->SetAccessibleName("Résultat : FACE");
  TOTAL->SetFocusControl(*Edit9);
  Label4->SetFocusControl(*Edit10);
  Edit11->SetAccessibleName("Pourcentage de PILE");
  Edit12->SetAccessibleName("Pourcentage de FACE");
  Label14->SetFocusControl(*BoiteDessin);
}

// Needs the actions that BuildChartMenu makes through BuildViewActions; the constructor calls that
// first, and each entry here is dereferenced.
void TForm1::BuildViewButtons() {
  using platform::TAction;
  // Index i pairs kViewButtons, these actions and these buttons, so the three lists must keep the
  // same order.
  TAction* const actions[] = {overview_, actualSize_, logarithmic_, zoomIn_, zoomOut_};
  TButton** const buttons[] = {&BoutonVueEnsemble, &BoutonTailleReelle, &BoutonLogarithme, &BoutonZoomAvant,
                               &BoutonZoomArriere};
  // The starting gap is the sum of every button's width and gap plus one gap: 496 + 5 × 3 + 3 =
  // 514.
  int rightGap = kViewButtonsGap;
  for (const ViewButton& each : kViewButtons) rightGap += each.width + kViewButtonsGap;
  for (std::size_t i = 0; i < std::size(kViewButtons); ++i) {
    // Taking off each button's own width and gap leaves the room to its right: 405 for « Vue
    // d'ensemble », down to 3 for « Zoom arrière », which ends 3 pixels from the right edge.
    rightGap -= kViewButtons[i].width + kViewButtonsGap;
    TButton* button = CreateControl<TButton>(kViewButtons[i].name);
    button->SetFont(kFont13);
    button->SetBounds(0, kViewButtonsTop, kViewButtons[i].width, kViewButtonsHeight);
    // The caption is the action's, so button and menu item read alike.
    button->SetCaption(actions[i]->Caption());
    // Tab orders 17 to 21 follow the chart's 16.
    button->SetTabOrder(17 + static_cast<int>(i));
    button->KeepInView(*BoiteDessin, rightGap);
    TAction& action = *actions[i];
    // The action is held by reference; the chart's menu keeps its items.
    button->OnClick = [&action](TObject*) { action.Execute(); };
    *buttons[i] = button;
  }
  // This button stays down while the logarithmic scale is on; ShowViewState sets that state after
  // every change of view.
  BoutonLogarithme->SetAllowDown(true);
}
