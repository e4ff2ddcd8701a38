// The chart's menu: what the user can take out of the program from the chart.
#include "app/main_window.h"
#include "chart/chart_data.h"
#include "chart/chart_summary.h"
#include "platform/runtime/number_text.h"
#include "platform/view/png.h"
#include "platform/window/application.h"
#include "platform/window/captioned_image.h"

namespace {

const platform::TFileKind kDataFile{"Données pour un tableur", "csv", "text/csv"};
const platform::TFileKind kImageFile{"Image PNG", "png", "image/png"};

// « Enregistrer l'image… »: the chart's part in view with its sentence below, as a PNG file.
void SaveImage(TForm1& window) {
  const std::string summary = chart::ChartSummary(window.runState);
  const platform::TClipboardImage image =
      platform::CaptionedImage(window.BoiteDessin->ShownImage(), summary, window.Font(), window.Color());
  std::string png = platform::EncodePng(image.Width, image.Height, image.Rgba.data(), summary);
  platform::Application->SaveFile(chart::ExportFileName(window.runState.tosses.Done(), kImageFile.Extension),
                                  kImageFile, [&png](std::string& part) {
                                    part = std::move(png);
                                    return false;
                                  });
}

// « Enregistrer les données… »: the counts of the last run, or of the run so far, as a file for a
// spreadsheet.
void SaveData(const experiment::RunState& runState) {
  chart::DataFile file(runState.tosses, platform::DecimalSeparator());
  platform::Application->SaveFile(chart::DataFile::SuggestedName(runState.tosses.Done()), kDataFile,
                                  [&file](std::string& part) { return file.NextPart(part); });
}

}  // namespace

// Each item is made here once, kept by the menu and reused at every opening.
void TForm1::BuildChartMenu() {
  chartMenu_.Add("Copier l'image", "Ctrl+C").OnExecute = [this](TObject*) {
    platform::Application->CopyImage(BoiteDessin->ShownImage());
  };
  chartMenu_.Add("Enregistrer l'image…").OnExecute = [this](TObject*) { SaveImage(*this); };
  chartMenu_.Add("Enregistrer les données…").OnExecute = [this](TObject*) { SaveData(runState); };
  const std::size_t exports = chartMenu_.Items().size();
  BuildViewActions();
  chartMenu_.OnPopup = [this, exports](TObject*) {
    // Before any toss the chart is an empty frame, and there is nothing to take out of it.
    const bool tossed = runState.tosses.Done() > 0;
    for (std::size_t i = 0; i < exports; ++i) chartMenu_.Items()[i]->SetEnabled(tossed);
    ShowViewState();
  };
  BoiteDessin->PopupMenu = &chartMenu_;
}
