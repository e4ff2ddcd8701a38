// What one toss costs, piece by piece: the number texts, an edit field's new text, and
// handling events when none is pending.
#include <benchmark/benchmark.h>

#include "platform/runtime/number_text.h"
#include "platform/runtime/str_to_int.h"
#include "platform/window/application.h"
#include "platform/window/edit.h"
#include "platform/window/form.h"

namespace {

void BM_FloatToStr(benchmark::State& state) {
  double value = 33.333333333333336;
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::FloatToStr(value));
    value += 1e-9;
  }
}

void BM_StrToInt(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::StrToInt("  -2147483648"));
}

void BM_EditText(benchmark::State& state) {
  platform::TForm form;
  auto* edit = form.CreateControl<platform::TEdit>("Edit");
  form.Show();
  int n = 0;
  for (auto _ : state) edit->SetText(std::to_string(++n));
}

void BM_ProcessMessagesIdle(benchmark::State& state) {
  for (auto _ : state) platform::Application->ProcessMessages();
}

BENCHMARK(BM_FloatToStr);
BENCHMARK(BM_StrToInt);
BENCHMARK(BM_EditText);
BENCHMARK(BM_ProcessMessagesIdle);

}  // namespace
