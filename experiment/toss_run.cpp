#include "experiment/toss_run.h"

#include <algorithm>
#include <limits>

#include "experiment/toss_step.h"
#include "platform/runtime/random.h"
#include "platform/runtime/sleep.h"
#include "platform/runtime/str_to_int.h"

namespace experiment {

namespace {

constexpr std::int32_t kLongestDelay = 1000;

class RunningFlag {
 public:
  explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~RunningFlag() { flag_ = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void TossRun::Perform() {
  if (running_) return;
  RunningFlag running(running_);

  counters_ = {};
  std::int32_t delay = platform::StrToInt(view_.DelayText());
  // A negative delay pauses as little as possible.
  delay = std::clamp(delay, 0, kLongestDelay);
  const std::int32_t N = platform::StrToInt(view_.CountText());
  state_.prepare_series(N);
  state_.tossRecord.Start(platform::RandSeed, N);
  view_.RefreshChart();
  state_.arret = false;

  // The bound is read again before every toss (a repaint may store another count), and the
  // run never goes past the entries the series really have.
  for (std::int32_t n = 1; n <= state_.nombre_lancers && n <= StoredTosses() && !state_.arret; ++n) {
    TossStep(n);
    platform::Sleep(delay);
    view_.ProcessMessages();
  }
  view_.DrawEndOfRun();
}

std::int32_t TossRun::StoredTosses() {
  std::int32_t stored = std::numeric_limits<std::int32_t>::max();
  state_.ForEachSeries([&](const platform::Series& s) { stored = std::min(stored, s.Length() - 1); });
  return stored;
}

void TossRun::TossStep(std::int32_t n) {
  using platform::DisplayText;
  const Coin1Shown shown = TossAndStore(n, counters_, state_);
  view_.SetDisplay(shown.pile ? Display::kPileSide : Display::kFaceSide,
                   DisplayText::Literal(shown.pile ? "PILE" : "FACE"));
  view_.SetDisplay(shown.pile ? Display::kFaceSide : Display::kPileSide, DisplayText());
  view_.SetPileBarWidth(shown.pileBarWidth);
  view_.SetFaceBarWidth(shown.faceBarWidth);
  view_.SetDisplay(Display::kPileCount, DisplayText::Integer(counters_.piles));
  view_.SetDisplay(Display::kFaceCount, DisplayText::Integer(counters_.faces));
  view_.SetDisplay(Display::kPilePercentage, DisplayText::Real(shown.pilePercentage));
  view_.SetDisplay(Display::kFacePercentage, DisplayText::Real(shown.facePercentage));
  view_.SetDisplay(Display::kPilePercentageByBar, DisplayText::Real(shown.pilePercentage));
  view_.SetDisplay(Display::kFacePercentageByBar, DisplayText::Real(shown.facePercentage));
  view_.SetDisplay(Display::kTotalPercentage, DisplayText::Real(shown.totalPercentage));
  view_.SetDisplay(Display::kTossesDone, DisplayText::Integer(n));
}

}  // namespace experiment
