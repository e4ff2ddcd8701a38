/*
 * Frames lets changes through at once or holds them until a frame is due. HeldState gathers the
 * parts of a control that changed as bits, so each control waits in the held list at most once per
 * frame.
 */
#include "platform/window/frames.h"

#include <algorithm>
#include <utility>

namespace platform {

void Frames::Forget(HeldChange& change) {
  std::erase(held_, &change);
}

void Frames::Release() {
  holding_ = false;
  // The held list is emptied before the calls, so each change is called once per release.
  for (HeldChange* change : std::exchange(held_, {})) change->ShowHeld();
}

bool Frames::Pass() {
  if (!FrameDue()) {
    Hold();
    return false;
  }
  FrameShown();
  Release();
  return true;
}

void HeldState::Schedule(unsigned what) {
  // A part already waiting costs only this test.
  if (pending_ & what) return;
  const bool waiting = pending_ != 0;
  pending_ |= what;
  if (!frames_.Holding()) {
    ShowHeld();
  } else if (!waiting) {
    frames_.AtNextFrame(*this);
  }
}

void HeldState::ShowHeld() {
  const unsigned what = std::exchange(pending_, 0);
  if (what == 0) return;
  // Shown now, so Release will not show it again.
  frames_.Forget(*this);
  Show(what);
}

}  // namespace platform
