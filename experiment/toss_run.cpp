#include "experiment/toss_run.h"

#include <algorithm>

#include "experiment/toss_arithmetic.h"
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

  std::int32_t delay = platform::StrToInt(view_.DelayText());
  // A negative delay pauses as little as possible.
  delay = std::clamp(delay, 0, kLongestDelay);
  const std::int32_t N = platform::StrToInt(view_.CountText());
  state_.prepare_series(N);
  view_.RefreshChart();
  state_.arret = false;

  // Nothing can see the tosses made between two passes of the event loop, so at delay 0 they
  // are made together, as many as the window lets go between two passes; with a pause, one
  // at a time. The bound is read again before every toss (a repaint may store another
  // count), and the run never goes past the entries the series really have.
  // Coin 1's displays are set when a frame will show them (a pause shows every toss), and
  // once more at the end, so that the finished run shows its last toss.
  const std::int32_t together = delay > 0 ? 1 : std::max(view_.TossesBetweenPasses(), 1);
  std::int32_t shown = state_.tosses.Done();
  for (;;) {
    const std::int32_t done = state_.tosses.Done();
    const std::int32_t bound = std::min(state_.nombre_lancers, state_.StoredTosses());
    if (done >= bound || state_.arret) break;
    state_.tosses.TossUpTo(done + std::min(together, bound - done));
    if (delay > 0 || view_.FrameDue()) {
      ShowLatestToss();
      shown = state_.tosses.Done();
    }
    view_.Pause(delay);
    view_.ProcessMessages();
  }
  if (state_.tosses.Done() != shown) ShowLatestToss();
  view_.DrawEndOfRun();
}

void TossRun::ShowLatestToss() {
  using platform::DisplayText;
  const TossRecord& record = state_.tosses;
  const std::int32_t n = record.Done();
  const std::int32_t faces = record.Latest()[0];
  const std::int32_t piles = n - faces;
  const bool pile = !record.Coin1LatestIsOne();
  const PercentagesAfter percentages(n);
  const double pilePercentage = percentages.Of(piles);
  const double facePercentage = percentages.Of(faces);

  view_.SetDisplay(pile ? Display::kPileSide : Display::kFaceSide,
                   DisplayText::Literal(pile ? "PILE" : "FACE"));
  view_.SetDisplay(pile ? Display::kFaceSide : Display::kPileSide, DisplayText());
  view_.SetPileBarWidth(BarWidth(pilePercentage));
  view_.SetFaceBarWidth(BarWidth(facePercentage));
  view_.SetDisplay(Display::kPileCount, DisplayText::Integer(piles));
  view_.SetDisplay(Display::kFaceCount, DisplayText::Integer(faces));
  view_.SetDisplay(Display::kPilePercentage, DisplayText::Real(pilePercentage));
  view_.SetDisplay(Display::kFacePercentage, DisplayText::Real(facePercentage));
  view_.SetDisplay(Display::kPilePercentageByBar, DisplayText::Real(pilePercentage));
  view_.SetDisplay(Display::kFacePercentageByBar, DisplayText::Real(facePercentage));
  view_.SetDisplay(Display::kTotalPercentage, DisplayText::Real(Total(pilePercentage, facePercentage)));
  view_.SetDisplay(Display::kTossesDone, DisplayText::Integer(n));
}

}  // namespace experiment
