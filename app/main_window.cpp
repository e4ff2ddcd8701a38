#include "app/main_window.h"

#include <utility>

#include "chart/chart_passes.h"
#include "chart/chart_summary.h"
#include "platform/window/application.h"

TForm1* Form1 = nullptr;

namespace {

// The chart's description while a run goes on: the displays change at every pass of the event
// loop, and a summary written at one of them would soon say less than they show.
constexpr const char* kRunUnderWay = "Série en cours : le graphique sera décrit à la fin de la série.";

}  // namespace

TForm1::TForm1(platform::MemorySource& memory) : runState(memory) {
  BuildLayout();
  BuildChartMenu();
  BuildViewButtons();
  ShowViewState();
}

void TForm1::experience_et_tableau_frequences(TObject*) {
  run_.Perform();
}

void TForm1::arret_experiences(TObject*) {
  run_.RequestStop();
}

void TForm1::dessine_axes_courbe(TObject*) {
  chart::RepaintPass(runState, *Edit1, *BoiteDessin, ViewInWindow(run_.Running()));
  // The count and the visible width the view's commands depend on are the ones just drawn.
  ShowViewState();
  if (run_.Running() || chart::CurvesShownOnRepaint(runState)) DescribeChart();
}

void TForm1::initialisation(TObject*) {
  runState.alloue_courbes_initiales();
  chart::CreationPass(runState, *Edit1, *BoiteDessin);
  DescribeChart();
}

void TForm1::DescribeChart() {
  BoiteDessin->SetAccessibleDescription(run_.Running() ? kRunUnderWay : ViewSentence(), false);
}

std::string TForm1::ChartHint(std::int64_t x) const {
  return chart::TossesReading(runState, chart::TossesUnder(chart::ShownScale(runState, view_), x));
}

std::string TForm1::CountText() const {
  return Edit1->Text();
}

std::string TForm1::DelayText() const {
  return Edit2->Text();
}

void TForm1::SetDisplay(experiment::Display display, platform::DisplayText text) {
  using experiment::Display;
  TEdit* field = nullptr;
  switch (display) {
    case Display::kPileSide: field = Edit7; break;
    case Display::kFaceSide: field = Edit8; break;
    case Display::kPileCount: field = Edit3; break;
    case Display::kFaceCount: field = Edit5; break;
    case Display::kPilePercentage: field = Edit4; break;
    case Display::kFacePercentage: field = Edit6; break;
    case Display::kPilePercentageByBar: field = Edit11; break;
    case Display::kFacePercentageByBar: field = Edit12; break;
    case Display::kTotalPercentage: field = Edit10; break;
    case Display::kTossesDone: field = Edit9; break;
  }
  field->SetText(std::move(text));
}

void TForm1::SetPileBarWidth(int width) {
  Labelp->SetWidth(width);
}

void TForm1::SetFaceBarWidth(int width) {
  Labelf->SetWidth(width);
}

// A run starts: the chart is cleared, and its description says a run is under way.
void TForm1::RefreshChart() {
  DescribeChart();
  liveColumnsFrom_ = 0;
  BoiteDessin->Refresh();
}

void TForm1::Pause(std::int32_t milliseconds) {
  platform::Application->Pause(milliseconds);
}

// In a squeezed view the chart follows the run, one picture a frame: the columns the tosses made
// since the last pass reach are drawn afresh, the rest of the chart staying as it is. A repaint
// while the run goes draws up to the toss of the latest pass (a view chosen during the run too).
void TForm1::ProcessMessages() {
  const std::int32_t from = std::exchange(liveColumnsFrom_, runState.tosses.Done());
  if (LiveChart()) {
    // Set first: a repaint at once, while the frames let it through, draws up to the latest toss.
    BoiteDessin->Invalidate(
        chart::LiveColumns(chart::ShownScale(runState, view_), from, liveColumnsFrom_, BoiteDessin->Height()));
  }
  platform::Application->ProcessMessages();
}

bool TForm1::FrameDue() const {
  return platform::Application->FrameDue();
}

bool TForm1::LiveChart() const {
  return view_.View() != chart::ChartViewChoice::Kind::RealSize || view_.Logarithmic();
}

std::int32_t TForm1::TossesBetweenPasses() const {
  return runState.tosses.TossingCores() == experiment::TossRecord::Cores::kTwo ? kTossesBetweenPassesOnTwoCores
                                                                                : kTossesBetweenPasses;
}

// The run is over, whether or not its pass can be drawn (the count read again from Edit1 may
// have become wrong): its summary is announced first. A live chart is then drawn whole once, as
// a repaint draws it, the frames having drawn only their new columns.
void TForm1::DrawEndOfRun() {
  BoiteDessin->SetAccessibleDescription(ViewSentence(), true);
  if (LiveChart()) BoiteDessin->Invalidate();
  chart::EndOfRunPass(runState, *Edit1, *BoiteDessin, ViewInWindow(false));
}
