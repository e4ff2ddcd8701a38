// Peak memory of a run through the window above the program's idle footprint, its checkpoints
// and ranges, with the live overview showing, then its logarithmic scale, a zoom step and the
// real size shown, and an overview's columns at full-HD width read after it, against the goal of
// 64 MiB for any admitted count. The estimate for the longest run, 536,870,910 tosses: 131,073 checkpoints
// of 84 bytes (10.5 MiB) and the ranges of 524,292 blocks of 1,024 tosses and of their groups
// of 8, 64 …, 599,197 nodes of 40 bytes (22.9 MiB): 33.4 MiB (TossRecord::StorageFor).
#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "experiment/series_spans.h"
#include "platform/window/application.h"

namespace {

// A figure of /proc/self/status, in bytes.
long long StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1)) * 1024;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::int32_t tosses = argc > 1 ? std::stoi(argv[1]) : 10'000'000;
  platform::TApplication application(argc, argv);
  platform::Application->Initialize();
  platform::Application->CreateForm(Form1);
  Form1->Show();
  for (int i = 0; i < 5; ++i) platform::Application->ProcessMessages();

  const long long idle = StatusBytes("VmRSS");
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
  // The run with the live overview showing, then its other views, each painted.
  const auto shown = [](TButton* view) {
    view->Click();
    for (int i = 0; i < 5; ++i) platform::Application->ProcessMessages();
  };
  shown(Form1->BoutonVueEnsemble);
  Form1->Edit1->SetText(std::to_string(tosses));
  Form1->Edit2->SetText("0");
  Form1->Button1->Click();
  for (TButton* view : {Form1->BoutonLogarithme, Form1->BoutonZoomAvant, Form1->BoutonTailleReelle}) shown(view);
  // An overview at full-HD width, read as its repaint reads it.
  constexpr std::int64_t kColumns = 1900;
  std::int32_t checksum = 0;
  for (std::int64_t c = 0; c < kColumns && tosses > 0; ++c) {
    const auto first = static_cast<std::int32_t>(1 + tosses * c / kColumns);
    const auto last = static_cast<std::int32_t>(tosses * (c + 1) / kColumns);
    if (first <= last) checksum += experiment::SpansOver(Form1->runState, first, last)[0].highest;
  }
  const long long peak = StatusBytes("VmHWM");

  constexpr double kGoalMiB = 64;
  const double aboveIdle = static_cast<double>(peak - idle) / 1048576.0;
  std::printf(
      "memory: tosses=%d idle_MiB=%.1f peak_MiB=%.1f above_idle_MiB=%.1f ratio=%.3f (goal <= 1) storage_MiB=%.1f "
      "overview_checksum=%d\n",
      tosses, idle / 1048576.0, peak / 1048576.0, aboveIdle, aboveIdle / kGoalMiB,
      static_cast<double>(experiment::TossRecord::StorageFor(tosses)) / 1048576.0, checksum);
  std::fflush(stdout);
  std::_Exit(Form1->Edit9->Text() == std::to_string(tosses) ? 0 : 1);
}
