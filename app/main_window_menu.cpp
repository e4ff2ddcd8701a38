// The chart's menu: what the user can take out of the program from the chart.
#include "app/main_window.h"
#include "chart/chart_data.h"
#include "platform/runtime/number_text.h"
#include "platform/window/application.h"

namespace {

const platform::TFileKind kDataFile{"Données pour un tableur", "csv", "text/csv"};

}  // namespace

void TForm1::BuildChartMenu() {
  saveData_.OnExecute = [this](TObject*) { SaveData(); };
  chartMenu_.Add(saveData_);
  // Before any toss there is nothing to save.
  chartMenu_.OnPopup = [this](TObject*) { saveData_.SetEnabled(runState.tosses.Done() > 0); };
  BoiteDessin->PopupMenu = &chartMenu_;
}

void TForm1::SaveData() {
  chart::DataFile file(runState.tosses, platform::DecimalSeparator());
  platform::Application->SaveFile(chart::DataFile::SuggestedName(runState.tosses.Done()), kDataFile,
                                  [&file](std::string& part) { return file.NextPart(part); });
}
