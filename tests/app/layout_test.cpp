// The window as it opens: every control's place, size, text, font, colour and keyboard order,
// and the state of the displays and the run state at start.
#include <QScrollArea>
#include <QScrollBar>

#include "tests/app/main_window_fixture.h"

namespace {

using platform::TColor;

enum class Kind { kLabel, kEdit, kButton, kPaintBox };

struct Designed {
  const char* name;
  Kind kind;
  int left, top;
  int width, height;              // as designed
  int actualWidth, actualHeight;  // as our fonts give them (labels size to their caption)
  const char* text;
  int fontHeight;
  TColor colour;
  int tab;  // -1: no keyboard focus
};

constexpr TColor kFace = platform::clBtnFace;

// Creation order.
const Designed kLayout[] = {
    {"Label1", Kind::kLabel, 13, 13, 133, 20, 135, 17, "Nombre de lancers", -16, kFace, -1},
    {"Label2", Kind::kLabel, 7, 47, 85, 20, 85, 17, "durée tirage", -16, kFace, -1},
    {"Label3", Kind::kLabel, 20, 80, 35, 20, 35, 17, "PILE", -16, kFace, -1},
    {"Label5", Kind::kLabel, 100, 80, 43, 20, 43, 17, "FACE", -16, kFace, -1},
    {"Label7", Kind::kLabel, 20, 133, 63, 20, 63, 17, "PILE (%)", -16, kFace, -1},
    {"Label8", Kind::kLabel, 93, 133, 67, 20, 67, 17, "FACE(%)", -16, kFace, -1},
    {"Label11", Kind::kLabel, 327, 87, 60, 20, 59, 17, "Résultat", -16, kFace, -1},
    {"TOTAL", Kind::kLabel, 173, 80, 50, 20, 51, 17, "TOTAL", -16, kFace, -1},
    {"Label4", Kind::kLabel, 173, 133, 74, 20, 75, 17, "TOTAL(%)", -16, kFace, -1},
    {"Label6", Kind::kLabel, 160, 47, 91, 16, 87, 15, "milliseconde(s)", -13, kFace, -1},
    {"Labelp", Kind::kLabel, 93, 193, 4, 20, 4, 22, "", -19, platform::clLime, -1},
    {"Labelf", Kind::kLabel, 93, 220, 4, 20, 4, 22, "", -19, platform::clYellow, -1},
    {"Label9", Kind::kLabel, 13, 192, 59, 20, 57, 22, "PILE(%)", -19, kFace, -1},
    {"Label10", Kind::kLabel, 13, 220, 67, 20, 64, 22, "FACE(%)", -19, kFace, -1},
    {"Label12", Kind::kLabel, 287, 220, 14, 20, 14, 22, "%", -19, kFace, -1},
    {"Label13", Kind::kLabel, 288, 192, 14, 20, 14, 22, "%", -19, kFace, -1},
    {"BoiteDessin", Kind::kPaintBox, 13, 253, 448, 164, 1000, 600, "", -19, kFace, -1},
    {"Label14", Kind::kLabel, 63, 257, 867, 20, 861, 22,
     "Evolution  des fréquences ( %) de piles au fur et à mesure des tirages pour 20 pièces équilibrées  et "
     "courbes enveloppantes",
     -19, kFace, -1},
    {"Edit1", Kind::kEdit, 167, 7, 67, 28, 67, 28, "100", -16, platform::clWindow, 0},
    {"Edit2", Kind::kEdit, 100, 40, 54, 28, 54, 28, "1", -16, platform::clWindow, 1},
    {"Button1", Kind::kButton, 260, 13, 63, 21, 63, 21, "Départ", -16, kFace, 2},
    {"Button2", Kind::kButton, 340, 13, 63, 21, 63, 21, "Stop", -16, kFace, 3},
    {"Edit3", Kind::kEdit, 13, 100, 48, 28, 48, 28, "0", -16, platform::clLime, 4},
    {"Edit4", Kind::kEdit, 13, 153, 55, 28, 55, 28, "0", -16, platform::clLime, 5},
    {"Edit5", Kind::kEdit, 93, 100, 55, 28, 55, 28, "0", -16, platform::clYellow, 6},
    {"Edit6", Kind::kEdit, 93, 153, 55, 28, 55, 28, "0", -16, platform::clYellow, 7},
    {"Edit7", Kind::kEdit, 293, 113, 55, 28, 55, 28, "", -16, platform::clWindow, 8},
    {"Edit8", Kind::kEdit, 360, 113, 54, 28, 54, 28, "", -16, platform::clWindow, 9},
    {"Edit9", Kind::kEdit, 173, 100, 55, 28, 55, 28, "0", -16, kFace, 10},
    {"Edit10", Kind::kEdit, 173, 153, 55, 28, 55, 28, "0", -16, kFace, 11},
    {"Edit11", Kind::kEdit, 240, 192, 41, 28, 41, 28, "", -19, kFace, 12},
    {"Edit12", Kind::kEdit, 240, 220, 41, 28, 41, 28, "", -19, kFace, 13},
    {"Button4", Kind::kButton, 320, 193, 63, 20, 63, 20, "Départ", -19, kFace, 14},
    {"Button5", Kind::kButton, 393, 193, 63, 20, 63, 20, "Stop", -19, kFace, 15},
};

platform::TControl* Control(TForm1& window, const char* name) {
  for (const auto& control : window.Controls()) {
    if (control->Name() == name) return control.get();
  }
  return nullptr;
}

template <class C>
void ExpectCommon(const C& control, const Designed& d) {
  EXPECT_EQ(control.Left(), d.left);
  EXPECT_EQ(control.Top(), d.top);
  EXPECT_EQ(control.Width(), d.actualWidth);
  EXPECT_EQ(control.Height(), d.actualHeight);
  EXPECT_EQ(control.Font().Height, d.fontHeight);
  EXPECT_EQ(control.Font().Name, "MS Sans Serif");
  EXPECT_EQ(control.Color(), d.colour);
}

TEST_F(MainWindowTest, EveryControlStandsAsDesigned) {
  ShowWindow();
  std::vector<std::string> creationOrder;
  for (QObject* child : ClientArea(*window).children())
    creationOrder.push_back(child->objectName().toStdString());

  for (const Designed& d : kLayout) {
    SCOPED_TRACE(d.name);
    platform::TControl* control = Control(*window, d.name);
    ASSERT_NE(control, nullptr);
    switch (d.kind) {
      case Kind::kLabel: {
        auto* label = dynamic_cast<TLabel*>(control);
        ASSERT_NE(label, nullptr);
        ExpectCommon(*label, d);
        EXPECT_EQ(label->Caption(), d.text);
        EXPECT_EQ(Widget(*label).focusPolicy(), Qt::NoFocus);
        break;
      }
      case Kind::kEdit: {
        auto* edit = dynamic_cast<TEdit*>(control);
        ASSERT_NE(edit, nullptr);
        ExpectCommon(*edit, d);
        EXPECT_EQ(edit->Text(), d.text);
        const auto& shown = static_cast<const QLineEdit&>(Widget(*edit));
        EXPECT_TRUE(shown.hasFrame());
        EXPECT_FALSE(shown.isReadOnly());
        break;
      }
      case Kind::kButton: {
        auto* button = dynamic_cast<TButton*>(control);
        ASSERT_NE(button, nullptr);
        ExpectCommon(*button, d);
        EXPECT_EQ(button->Caption(), d.text);
        EXPECT_TRUE(button->OnClick != nullptr);
        break;
      }
      case Kind::kPaintBox: {
        auto* box = dynamic_cast<TPaintBox*>(control);
        ASSERT_NE(box, nullptr);
        ExpectCommon(*box, d);
        EXPECT_TRUE(box->OnPaint != nullptr);
        break;
      }
    }
  }
  // The window's own children are exactly the 34 controls, in creation order, then the view's
  // five buttons.
  std::vector<std::string> expected;
  for (const Designed& d : kLayout) expected.push_back(d.name);
  for (const char* name :
       {"BoutonVueEnsemble", "BoutonTailleReelle", "BoutonLogarithme", "BoutonZoomAvant", "BoutonZoomArriere"}) {
    expected.push_back(name);
  }
  EXPECT_EQ(creationOrder, expected);
}

QRect DesignedRect(const Designed& d) {
  return {d.left, d.top, d.width, d.height};
}

TEST_F(MainWindowTest, NoCaptionOverlapsAControlItWasNotDesignedToOverlap) {
  ShowWindow();
  for (const Designed& label : kLayout) {
    if (label.kind != Kind::kLabel) continue;
    const QRect actual = Widget(*Control(*window, label.name)).geometry();
    for (const Designed& other : kLayout) {
      if (&other == &label || DesignedRect(label).intersects(DesignedRect(other))) continue;
      EXPECT_FALSE(actual.intersects(Widget(*Control(*window, other.name)).geometry()))
          << label.name << " overlaps " << other.name;
    }
  }
}

TEST_F(MainWindowTest, OpensWithItsCaptionPlaceSizeAndStartingValues) {
  ShowWindow();
  EXPECT_EQ(window->Caption(), "QUILDRA_INTERVALLE_DE_FLUCTUATION");
  EXPECT_EQ(Window(*window).frameGeometry().topLeft(), QPoint(288, 274));
  EXPECT_EQ(Window(*window).frameGeometry().size(), QSize(853, 608));
  EXPECT_EQ(window->Color(), platform::clBtnFace);
  EXPECT_EQ(window->Font().Height, -19);
  EXPECT_FALSE(Window(*window).windowIcon().isNull());
  const QImage icon = Window(*window).windowIcon().pixmap(32, 32).toImage();
  EXPECT_EQ(icon.size(), QSize(32, 32));
  EXPECT_EQ(icon.pixelColor(16, 16).alpha(), 255);  // the coin
  EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);      // around it
  EXPECT_EQ(QApplication::focusWidget(), &Widget(*window->Edit1));
  EXPECT_EQ(static_cast<QLineEdit&>(Widget(*window->Edit1)).selectedText(), "100");
  // The chart is narrowed by the first repaint from 1010 to 1000 and reaches beyond the
  // window with the caption over it: both scroll bars show.
  EXPECT_EQ(window->BoiteDessin->Width(), 1000);
  EXPECT_EQ(window->BoiteDessin->Height(), 600);
  EXPECT_TRUE(ScrollArea(*window).horizontalScrollBar()->isVisible());
  EXPECT_TRUE(ScrollArea(*window).verticalScrollBar()->isVisible());
  EXPECT_EQ(ScrollArea(*window).verticalScrollBar()->maximum(),
            253 + 600 - ScrollArea(*window).viewport()->height());
}

// What the screen shows of the window outside its controls is the window's colour, button-face
// grey: between the controls, and around the chart once the window is large enough to show all
// of it. White is only in the edit fields and buttons (white fields, and the light edges of their
// sunken or raised frames).
TEST_F(MainWindowTest, TheScreenShowsTheWindowsColourAroundTheControls) {
  ShowWindow();
  const std::string face = "#f0f0f0";  // (240, 240, 240)
  QWidget& top = Window(*window);
  QWidget& view = ClientArea(*window);
  const auto pixel = [&](const QImage& screen, QPoint inView) {
    return screen.pixelColor(view.mapTo(&top, inView)).name().toStdString();
  };
  const QImage opening = test_support::ScreenOf(top);
  // Between controls: above Label1, between the two top buttons, right of Edit8, between
  // TOTAL and Label11, right of Button5, left of the chart, between the bars and the chart.
  const QPoint between[] = {{5, 5}, {331, 24}, {430, 125}, {260, 90}, {600, 200}, {6, 400}, {150, 250}};
  for (const QPoint at : between) EXPECT_EQ(pixel(opening, at), face) << at.x() << ", " << at.y();

  QRegion white;
  for (const auto& control : window->Controls()) {
    if (!control->DrawnByWindow()) white += Widget(*control).geometry();
  }
  int whiteOutside = 0;
  for (int y = 0; y < view.height(); ++y) {
    for (int x = 0; x < view.width(); ++x) {
      if (pixel(opening, {x, y}) == "#ffffff" && !white.contains(QPoint(x, y))) ++whiteOutside;
    }
  }
  EXPECT_EQ(whiteOutside, 0) << "white pixels outside the edit fields and buttons";

  // The whole content in view: right of and below the chart.
  window->SetBounds(window->Left(), window->Top(), 1150, 1000);
  test_support::Settle();
  ASSERT_FALSE(ScrollArea(*window).verticalScrollBar()->isVisible());
  const QImage whole = test_support::ScreenOf(top);
  const QPoint chartEnd = Widget(*window->BoiteDessin).geometry().bottomRight();
  for (const QPoint at : {chartEnd + QPoint(10, -300), chartEnd + QPoint(-500, 10), chartEnd + QPoint(10, 10)})
    EXPECT_EQ(pixel(whole, at), face) << at.x() << ", " << at.y();
}

// The chart comes after the design's order, so that the keyboard reaches its menu and its keys,
// then the view's buttons, passing by those that would do nothing (at the real size, « Taille
// réelle » and « Zoom avant »).
TEST_F(MainWindowTest, TabCyclesThroughTheFieldsAndButtonsInTheirOrderThenTheChartAndItsButtons) {
  ShowWindow();
  std::vector<std::string> visited;
  for (int i = 0; i < 21; ++i) {
    visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  const std::vector<std::string> expected = {"Edit1",  "Edit2",  "Button1", "Button2", "Edit3", "Edit4",
                                             "Edit5",  "Edit6",  "Edit7",   "Edit8",   "Edit9", "Edit10",
                                             "Edit11", "Edit12", "Button4", "Button5", "BoiteDessin",
                                             "BoutonVueEnsemble", "BoutonLogarithme", "BoutonZoomArriere",
                                             "Edit1"};
  EXPECT_EQ(visited, expected);
}

TEST_F(MainWindowTest, RunStateAtCreationAndAfterTheFirstRepaint) {
  for (const experiment::SeriesView& coin : window->runState.courbe) {
    ASSERT_EQ(coin.Length(), 101);
    for (int k = 0; k < 101; ++k) EXPECT_EQ(coin[k], 0);
  }
  EXPECT_TRUE(window->runState.enveloppe_haute.Empty());
  EXPECT_TRUE(window->runState.enveloppe_basse.Empty());
  EXPECT_FALSE(window->runState.arret);
  EXPECT_EQ(window->runState.nombre_lancers, 0);
  EXPECT_EQ(window->runState.milieu, 300);
  EXPECT_EQ(window->BoiteDessin->Width(), 1010);

  ShowWindow();
  EXPECT_EQ(window->runState.nombre_lancers, 100);
  EXPECT_EQ(window->runState.largeur, 1000);
}

}  // namespace
