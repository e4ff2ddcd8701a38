#include "experiment/toss_run.h"

#include <algorithm>
#include <limits>

#include "experiment/toss_arithmetic.h"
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

  piles_ = 0;
  faces_ = 0;
  counts_.fill(0);
  std::int32_t delay = platform::StrToInt(view_.DelayText());
  // A negative delay pauses as little as possible.
  delay = std::clamp(delay, 0, kLongestDelay);
  const std::int32_t N = platform::StrToInt(view_.CountText());
  state_.prepare_series(N);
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
  std::array<std::int32_t, kCoins> draws;
  for (std::int32_t& draw : draws) draw = platform::Random(2);

  if (draws[0] == 0) {
    view_.SetDisplay(Display::PileSide, "PILE");
    view_.SetDisplay(Display::FaceSide, "");
    ++piles_;
  } else {
    view_.SetDisplay(Display::FaceSide, "FACE");
    view_.SetDisplay(Display::PileSide, "");
    ++faces_;
  }
  for (int k = 1; k < kCoins; ++k) counts_[k] += draws[k];

  const PercentagesAfter percentages(n);
  const double pile = percentages.Of(piles_);
  const double face = percentages.Of(faces_);
  const Interval interval = FluctuationInterval(n);
  state_.enveloppe_haute[n] = Ordinate(interval.upper);
  state_.enveloppe_basse[n] = Ordinate(interval.lower);
  view_.SetPileBarWidth(BarWidth(pile));
  view_.SetFaceBarWidth(BarWidth(face));
  state_.courbe[0][n] = Ordinate(pile);
  for (int k = 1; k < kCoins; ++k) state_.courbe[k][n] = Ordinate(percentages.Of(counts_[k]));
  const double total = Total(pile, face);

  using platform::DisplayText;
  view_.SetDisplay(Display::PileCount, DisplayText::Integer(piles_));
  view_.SetDisplay(Display::FaceCount, DisplayText::Integer(faces_));
  view_.SetDisplay(Display::PilePercentage, DisplayText::Real(pile));
  view_.SetDisplay(Display::FacePercentage, DisplayText::Real(face));
  view_.SetDisplay(Display::PilePercentageByBar, DisplayText::Real(pile));
  view_.SetDisplay(Display::FacePercentageByBar, DisplayText::Real(face));
  view_.SetDisplay(Display::TotalPercentage, DisplayText::Real(total));
  view_.SetDisplay(Display::TossesDone, DisplayText::Integer(n));
}

}  // namespace experiment
