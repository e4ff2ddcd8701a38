#pragma once

#include <array>
#include <cstdint>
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
  // "refresh chart", "pause", "process messages", "draw end of run"...), `value` is what was
  // shown or set, if anything.
  struct Event {
    std::string what;
    std::string value;
    friend bool operator==(const Event&, const Event&) = default;
  };

  FakeRunView() = default;
  FakeRunView(std::string countText, std::string delayText)
      : countText_(std::move(countText)), delayText_(std::move(delayText)) {}

  // The fields the user types in.
  void SetCountText(std::string text) { countText_ = std::move(text); }
  void SetDelayText(std::string text) { delayText_ = std::move(text); }

  std::string CountText() const override;
  std::string DelayText() const override;
  void SetDisplay(experiment::Display display, platform::DisplayText text) override;
  void SetPileBarWidth(int width) override;
  void SetFaceBarWidth(int width) override;
  void RefreshChart() override;
  // Records the pause; nothing waits.
  void Pause(std::int32_t milliseconds) override;
  void ProcessMessages() override;
  std::int32_t TossesBetweenPasses() const override { return tossesBetweenPasses_; }
  // True unless a test has frames come only at some passes.
  bool FrameDue() const override;
  void DrawEndOfRun() override;

  // Tosses a run at delay 0 makes between two calls of ProcessMessages: 1 unless set.
  void SetTossesBetweenPasses(std::int32_t tosses) { tossesBetweenPasses_ = tosses; }
  // Frames come only at the passes (1-based, as ProcessMessages's callback counts them) for
  // which `frameAtPass` is true.
  void SetFrames(std::function<bool(int)> frameAtPass) { frameAtPass_ = std::move(frameAtPass); }

  // Callbacks run at each call; ProcessMessages's is given the 1-based number of the call,
  // which is the number of tosses done when the run lets events through after every toss.
  void SetOnRefreshChart(std::function<void()> callback) { onRefreshChart_ = std::move(callback); }
  void SetOnProcessMessages(std::function<void(int)> callback) { onProcessMessages_ = std::move(callback); }
  void SetOnDrawEndOfRun(std::function<void()> callback) { onDrawEndOfRun_ = std::move(callback); }

  const std::vector<Event>& Events() const { return events_; }
  // Only the `what` of every event.
  std::vector<std::string> EventNames() const;

  // Show calls in order, and the last text shown per display (nothing if never shown).
  const std::vector<std::pair<experiment::Display, std::string>>& Shows() const { return shows_; }
  const std::optional<std::string>& Last(experiment::Display display) const;
  // Texts shown on one display, in order.
  std::vector<std::string> ShownOn(experiment::Display display) const;

  const std::vector<int>& PileBarWidths() const { return pileBarWidths_; }
  const std::vector<int>& FaceBarWidths() const { return faceBarWidths_; }
  // The pauses asked, in milliseconds, in order.
  const std::vector<std::int32_t>& Pauses() const { return pauses_; }

  int CountReads() const { return countReads_; }
  int DelayReads() const { return delayReads_; }
  int RefreshChartCalls() const { return refreshChartCalls_; }
  int ProcessMessagesCalls() const { return processMessagesCalls_; }
  int DrawEndOfRunCalls() const { return drawEndOfRunCalls_; }

 private:
  std::string countText_ = "100";
  std::string delayText_ = "0";

  mutable std::vector<Event> events_;
  mutable int countReads_ = 0;
  mutable int delayReads_ = 0;
  std::vector<std::pair<experiment::Display, std::string>> shows_;
  std::array<std::optional<std::string>, kDisplayCount> last_{};
  std::vector<int> pileBarWidths_;
  std::vector<int> faceBarWidths_;
  std::vector<std::int32_t> pauses_;
  int refreshChartCalls_ = 0;
  int processMessagesCalls_ = 0;
  int drawEndOfRunCalls_ = 0;
  std::int32_t tossesBetweenPasses_ = 1;

  std::function<void()> onRefreshChart_;
  std::function<void(int)> onProcessMessages_;
  std::function<void()> onDrawEndOfRun_;
  std::function<bool(int)> frameAtPass_;
};

}  // namespace test_support
