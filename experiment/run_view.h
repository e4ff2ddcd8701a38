#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/display_text.h"

namespace experiment {

// The displays a run writes, each an edit field of the window.
enum class Display {
  kPileSide,  // "PILE" when coin 1's latest toss is PILE, else empty
  kFaceSide,  // "FACE" when it is FACE, else empty
  kPileCount,
  kFaceCount,
  kPilePercentage,
  kFacePercentage,
  kPilePercentageByBar,
  kFacePercentageByBar,
  kTotalPercentage,
  kTossesDone,
};

// What a run uses of its window.
class RunView {
 public:
  virtual ~RunView() = default;
  // Texts typed by the user: the tosses count and the delay per toss.
  virtual std::string CountText() const = 0;
  virtual std::string DelayText() const = 0;
  // A display's new text; a number may be written out only when the text is read.
  virtual void SetDisplay(Display display, platform::DisplayText text) = 0;
  virtual void SetPileBarWidth(int width) = 0;
  virtual void SetFaceBarWidth(int width) = 0;
  // Clears the chart and has it repainted at once from the run state.
  virtual void RefreshChart() = 0;
  // The pause after a toss, `milliseconds` long; returns at once for 0 or less.
  virtual void Pause(std::int32_t milliseconds) = 0;
  // Lets the window handle every pending event (stop, repaints, typing, closing).
  virtual void ProcessMessages() = 0;
  // Whether the next call of ProcessMessages shows a frame: what a run shows between two
  // frames is never seen, so it is set only then.
  virtual bool FrameDue() const = 0;
  // How many tosses a run at full speed may make between two calls of ProcessMessages: as
  // many as take well under the time between two passes of the window's event loop.
  virtual std::int32_t TossesBetweenPasses() const = 0;
  // Draws the finished run on the chart.
  virtual void DrawEndOfRun() = 0;
};

}  // namespace experiment
