#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "experiment/run_view.h"

// A run window that shows nothing: what is left is the run's own work (draws, arithmetic,
// series, display texts).
class NoWindow : public experiment::RunView {
 public:
  explicit NoWindow(std::string count) : count_(std::move(count)) {}
  std::string CountText() const override { return count_; }
  std::string DelayText() const override { return "0"; }
  void SetDisplay(experiment::Display, const platform::DisplayText& text) override {
    benchmark::DoNotOptimize(&text);
  }
  void SetPileBarWidth(int width) override { benchmark::DoNotOptimize(width); }
  void SetFaceBarWidth(int width) override { benchmark::DoNotOptimize(width); }
  void RefreshChart() override {}
  void ProcessMessages() override {}
  void DrawEndOfRun() override {}

 private:
  std::string count_;
};
