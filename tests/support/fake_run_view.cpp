/*
 * Implements FakeRunView's recording. Every call the run makes appends an Event to one ordered
 * log, and most calls also update a counter or list that the header's accessors return. The field
 * reads are const but still log, through mutable members. ProcessMessages and FrameDue share
 * processMessagesCalls_: the first counts passes and reports them to the test's callback, and the
 * second asks the frame predicate about the pass still to come.
 */
#include "tests/support/fake_run_view.h"

#include <cstddef>

namespace test_support {

using experiment::Display;

// The switch has no default, so a value outside the ten listed enumerators falls through to "?".
const char* DisplayName(Display display) {
  switch (display) {
    case Display::kPileSide: return "PileSide";
    case Display::kFaceSide: return "FaceSide";
    case Display::kPileCount: return "PileCount";
    case Display::kFaceCount: return "FaceCount";
    case Display::kPilePercentage: return "PilePercentage";
    case Display::kFacePercentage: return "FacePercentage";
    case Display::kPilePercentageByBar: return "PilePercentageByBar";
    case Display::kFacePercentageByBar: return "FacePercentageByBar";
    case Display::kTotalPercentage: return "TotalPercentage";
    case Display::kTossesDone: return "TossesDone";
  }
  return "?";
}

std::string FakeRunView::CountText() const {
  // Though const, this read bumps a mutable counter and logs an event, so a test can see where in
  // the run the field was read.
  ++countReads_;
  events_.push_back({"read count", countText_});
  return countText_;
}

std::string FakeRunView::DelayText() const {
  ++delayReads_;
  events_.push_back({"read delay", delayText_});
  return delayText_;
}

void FakeRunView::SetDisplay(Display display, platform::DisplayText shown) {
  // The text is converted once, so the event, the shows list and the last-per-display entry all
  // hold the same string.
  const std::string text = shown.Str();
  events_.push_back({std::string("show ") + DisplayName(display), text});
  shows_.emplace_back(display, text);
  // at() throws std::out_of_range for a display value of kDisplayCount or more, rather than
  // writing past the array.
  last_.at(static_cast<std::size_t>(display)) = text;
}

void FakeRunView::SetPileBarWidth(int width) {
  events_.push_back({"pile bar", std::to_string(width)});
  pileBarWidths_.push_back(width);
}

void FakeRunView::SetFaceBarWidth(int width) {
  events_.push_back({"face bar", std::to_string(width)});
  faceBarWidths_.push_back(width);
}

void FakeRunView::RefreshChart() {
  events_.push_back({"refresh chart", ""});
  ++refreshChartCalls_;
  // The callback runs after the event and count are recorded, so a test acting here already sees
  // this refresh counted.
  if (onRefreshChart_) onRefreshChart_();
}

void FakeRunView::Pause(std::int32_t milliseconds) {
  events_.push_back({"pause", std::to_string(milliseconds)});
  pauses_.push_back(milliseconds);
}

void FakeRunView::ProcessMessages() {
  events_.push_back({"process messages", ""});
  ++processMessagesCalls_;
  // The callback receives the count that includes this call, so it gets 1 on the first pass.
  if (onProcessMessages_) onProcessMessages_(processMessagesCalls_);
}

bool FakeRunView::FrameDue() const {
  // With no predicate set, every pass has a frame. The +1 asks about the pass the next
  // ProcessMessages will make: after two calls, the predicate is asked about pass 3.
  return !frameAtPass_ || frameAtPass_(processMessagesCalls_ + 1);
}

void FakeRunView::DrawEndOfRun() {
  events_.push_back({"draw end of run", ""});
  ++drawEndOfRunCalls_;
  if (onDrawEndOfRun_) onDrawEndOfRun_();
}

std::vector<std::string> FakeRunView::EventNames() const {
  std::vector<std::string> names;
  names.reserve(events_.size());
  for (const Event& event : events_) names.push_back(event.what);
  return names;
}

// This returns a reference into last_, which holds nullopt for a display never shown.
const std::optional<std::string>& FakeRunView::Last(Display display) const {
  return last_.at(static_cast<std::size_t>(display));
}

// Shows are scanned in call order, so repeated texts appear as many times as they were shown.
std::vector<std::string> FakeRunView::ShownOn(Display display) const {
  std::vector<std::string> texts;
  for (const auto& [shown, text] : shows_) {
    if (shown == display) texts.push_back(text);
  }
  return texts;
}

}  // namespace test_support
