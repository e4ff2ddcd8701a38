#pragma once

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// About one frame of a 60 Hz display: the window shows one state per frame, however often the
// program changes it (a run at full speed changes it after every toss).
inline constexpr std::chrono::milliseconds kFrameInterval{16};

// Something a home shows on the screen whose changes wait for the next frame: a control's
// place, size and text, a window's repaint, a picture's new pixels.
class HeldChange {
 public:
  // Shows now what was held back.
  virtual void ShowHeld() = 0;

 protected:
  ~HeldChange() = default;
};

// The display frames of a home. While the frames hold, what changes waits for the next frame
// (`AtNextFrame`); `Release` shows everything held back at once and lets changes through until
// the frames hold again. The home says when that is: on the desktop, only between the event
// passes of a handler that goes on (a run); in the page, always but for the moment the page is
// written. The clock is the home's, or one a test drives.
class Frames {
 public:
  using Clock = std::function<std::chrono::nanoseconds()>;

  explicit Frames(Clock clock) : clock_(std::move(clock)) {}
  Frames(const Frames&) = delete;
  Frames& operator=(const Frames&) = delete;

  // Paces the frames by `clock` from now on; returns the clock it replaces.
  Clock ReplaceClock(Clock clock) { return std::exchange(clock_, std::move(clock)); }

  bool Holding() const { return holding_; }
  void Hold() { holding_ = true; }
  // `change` shows what it holds back when the next frame comes. It asks once until then.
  void AtNextFrame(HeldChange& change) { held_.push_back(&change); }
  // `change` is going away, or has shown what it held: nothing more of it is shown.
  void Forget(HeldChange& change);
  // Stops holding and shows now everything held back, in the order it was held.
  void Release();

  // Whether a frame has gone by since the last one was shown.
  bool FrameDue() const { return clock_() - lastFrame_ >= kFrameInterval; }
  // A frame is shown now.
  void FrameShown() { lastFrame_ = clock_(); }
  // Makes a frame due, whatever the clock: for what the user waits to see, such as a window
  // uncovered, whose picture must not lag by a frame behind the run's changes.
  void FrameDueNow() { lastFrame_ = std::chrono::nanoseconds::min() / 2; }

  // An event pass of a handler that goes on: when a frame is due, everything held is shown
  // and the frame counted; otherwise the frames hold. True when a frame was shown.
  bool Pass();

 private:
  Clock clock_;
  bool holding_ = false;
  std::vector<HeldChange*> held_;
  std::chrono::nanoseconds lastFrame_ = std::chrono::nanoseconds::min() / 2;
};

// What a peer shows of its control's state (its place and size, its text, a home's own
// parts), as bits: shown at once, or when the next frame comes while the frames hold. The
// frequent case of a run at full speed, a part changed again before the frame, costs a test.
class HeldState : public HeldChange {
 public:
  static constexpr unsigned kBounds = 1;
  static constexpr unsigned kText = 2;
  // The first bit a home may use for a part of its own.
  static constexpr unsigned kFirstHomeBit = 4;

  explicit HeldState(Frames& frames) : frames_(frames) {}
  ~HeldState() { frames_.Forget(*this); }
  HeldState(const HeldState&) = delete;
  HeldState& operator=(const HeldState&) = delete;

  // Shows `what` now, or when the frame comes if the frames hold.
  void Schedule(unsigned what);
  // Shows now whatever is held.
  void ShowHeld() final;

 protected:
  // Shows the parts `what` of the control's state.
  virtual void Show(unsigned what) = 0;

  Frames& frames_;

 private:
  unsigned pending_ = 0;
};

}  // namespace platform
