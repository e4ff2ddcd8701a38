#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "experiment/run_view.h"

namespace test_support {

inline constexpr int kDisplayCount = 10;

// "PileSide", "FaceCount", ...: the enumerator's name.
const char* DisplayName(experiment::Display display);

// A run's window without a window. It records everything the run does with it, in order,
// as events; the callbacks let a test act in the middle of a run as the user would
// (press "Stop", edit a field, press "Départ" again, repaint the chart).
class FakeRunView : public experiment::RunView {
 public:
  // One thing the run did: `what` names it ("read count", "show PileCount", "pile bar",
  // "refresh chart", "process messages", "draw end of run"...), `value` is what was
  // shown or set, if anything.
  struct Event {
    std::string what;
    std::string value;
    friend bool operator==(const Event&, const Event&) = default;
  };

  FakeRunView() = default;
  FakeRunView(std::string count_text, std::string delay_text)
      : count_text_(std::move(count_text)), delay_text_(std::move(delay_text)) {}

  // The fields the user types in.
  void SetCountText(std::string text) { count_text_ = std::move(text); }
  void SetDelayText(std::string text) { delay_text_ = std::move(text); }

  std::string CountText() const override;
  std::string DelayText() const override;
  void SetDisplay(experiment::Display display, platform::DisplayText text) override;
  void SetPileBarWidth(int width) override;
  void SetFaceBarWidth(int width) override;
  void RefreshChart() override;
  void ProcessMessages() override;
  void DrawEndOfRun() override;

  // Callbacks run at each call; ProcessMessages's is given the 1-based number of the call,
  // which is the number of tosses done when the run lets events through once per toss.
  void SetOnRefreshChart(std::function<void()> callback) { on_refresh_chart_ = std::move(callback); }
  void SetOnProcessMessages(std::function<void(int)> callback) { on_process_messages_ = std::move(callback); }
  void SetOnDrawEndOfRun(std::function<void()> callback) { on_draw_end_of_run_ = std::move(callback); }

  const std::vector<Event>& Events() const { return events_; }
  // Only the `what` of every event.
  std::vector<std::string> EventNames() const;

  // Show calls in order, and the last text shown per display (nothing if never shown).
  const std::vector<std::pair<experiment::Display, std::string>>& Shows() const { return shows_; }
  const std::optional<std::string>& Last(experiment::Display display) const;
  // Texts shown on one display, in order.
  std::vector<std::string> ShownOn(experiment::Display display) const;

  const std::vector<int>& PileBarWidths() const { return pile_bar_widths_; }
  const std::vector<int>& FaceBarWidths() const { return face_bar_widths_; }

  int CountReads() const { return count_reads_; }
  int DelayReads() const { return delay_reads_; }
  int RefreshChartCalls() const { return refresh_chart_calls_; }
  int ProcessMessagesCalls() const { return process_messages_calls_; }
  int DrawEndOfRunCalls() const { return draw_end_of_run_calls_; }

 private:
  std::string count_text_ = "100";
  std::string delay_text_ = "0";

  mutable std::vector<Event> events_;
  mutable int count_reads_ = 0;
  mutable int delay_reads_ = 0;
  std::vector<std::pair<experiment::Display, std::string>> shows_;
  std::array<std::optional<std::string>, kDisplayCount> last_{};
  std::vector<int> pile_bar_widths_;
  std::vector<int> face_bar_widths_;
  int refresh_chart_calls_ = 0;
  int process_messages_calls_ = 0;
  int draw_end_of_run_calls_ = 0;

  std::function<void()> on_refresh_chart_;
  std::function<void(int)> on_process_messages_;
  std::function<void()> on_draw_end_of_run_;
};

}  // namespace test_support
