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

}  // namespace

void TForm1::BuildChartMenu() {
  copyImage_.OnExecute = [this](TObject*) { platform::Application->CopyImage(BoiteDessin->ShownImage()); };
  saveImage_.OnExecute = [this](TObject*) { SaveImage(); };
  saveData_.OnExecute = [this](TObject*) { SaveData(); };
  chartMenu_.Add(copyImage_);
  chartMenu_.Add(saveImage_);
  chartMenu_.Add(saveData_);
  // Before any toss the chart is an empty frame, and there is nothing to take out of it.
  chartMenu_.OnPopup = [this](TObject*) {
    const bool tossed = runState.tosses.Done() > 0;
    copyImage_.SetEnabled(tossed);
    saveImage_.SetEnabled(tossed);
    saveData_.SetEnabled(tossed);
    ShowViewState();
  };
  BuildViewActions();
  BoiteDessin->PopupMenu = &chartMenu_;
}

void TForm1::SaveImage() {
  const std::string summary = chart::ChartSummary(runState);
  const platform::TClipboardImage image =
      platform::CaptionedImage(BoiteDessin->ShownImage(), summary, Font(), Color());
  std::string png = platform::EncodePng(image.Width, image.Height, image.Rgba.data(), summary);
  platform::Application->SaveFile(chart::ExportFileName(runState.tosses.Done(), kImageFile.Extension), kImageFile,
                                  [&png](std::string& part) {
                                    part = std::move(png);
                                    return false;
                                  });
}

void TForm1::SaveData() {
  chart::DataFile file(runState.tosses, platform::DecimalSeparator());
  platform::Application->SaveFile(chart::DataFile::SuggestedName(runState.tosses.Done()), kDataFile,
                                  [&file](std::string& part) { return file.NextPart(part); });
}
