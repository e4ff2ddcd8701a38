// Runs the benchmarks inside the application object, on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/window/application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::TApplication application(argc, argv);
  platform::Application->Initialize();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
