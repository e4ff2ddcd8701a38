#include "app/main_window.h"

#include "chart/chart_passes.h"
#include "chart/chart_summary.h"
#include "platform/window/application.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(platform::MemorySource& memory) : runState(memory) {
  BuildLayout();
  BuildChartMenu();
}

void TForm1::experience_et_tableau_frequences(TObject*) {
  run_.Perform();
}

void TForm1::arret_experiences(TObject*) {
  run_.RequestStop();
}

void TForm1::dessine_axes_courbe(TObject*) {
  chart::RepaintPass(runState, *Edit1, *BoiteDessin);
  if (chart::CurvesShownOnRepaint(runState)) DescribeChart(false);
}

void TForm1::initialisation(TObject*) {
  runState.alloue_courbes_initiales();
  chart::CreationPass(runState, *Edit1, *BoiteDessin);
  DescribeChart(false);
}

void TForm1::DescribeChart(bool announce) {
  BoiteDessin->SetAccessibleDescription(chart::ChartSummary(runState), announce);
}

std::string TForm1::ChartHint(std::int64_t x) const {
  return chart::TossReading(runState, chart::TossUnder(x));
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

void TForm1::RefreshChart() {
  BoiteDessin->Refresh();
}

void TForm1::Pause(std::int32_t milliseconds) {
  platform::Application->Pause(milliseconds);
}

void TForm1::ProcessMessages() {
  platform::Application->ProcessMessages();
}

std::int32_t TForm1::TossesBetweenPasses() const {
  return kTossesBetweenPasses;
}

void TForm1::DrawEndOfRun() {
  chart::EndOfRunPass(runState, *Edit1, *BoiteDessin);
  DescribeChart(true);
}
