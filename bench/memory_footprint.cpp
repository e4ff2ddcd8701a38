// Peak memory of a run through the window above the program's idle footprint, against the
// goal of 64 MiB for any admitted count.
#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/main_window.h"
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
  Form1->Edit1->SetText(std::to_string(tosses));
  Form1->Edit2->SetText("0");
  Form1->Button1->Click();
  const long long peak = StatusBytes("VmHWM");

  constexpr double kGoalMiB = 64;
  const double aboveIdle = static_cast<double>(peak - idle) / 1048576.0;
  std::printf("memory: tosses=%d idle_MiB=%.1f peak_MiB=%.1f above_idle_MiB=%.1f ratio=%.3f (goal <= 1)\n",
              tosses, idle / 1048576.0, peak / 1048576.0, aboveIdle, aboveIdle / kGoalMiB);
  std::fflush(stdout);
  std::_Exit(Form1->Edit9->Text() == std::to_string(tosses) ? 0 : 1);
}
