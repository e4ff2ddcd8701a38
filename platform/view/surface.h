#pragma once

#include <cstdint>

#include "platform/view/canvas.h"

namespace platform {

// A control that can be sized and drawn on, such as the chart area. A size that cannot be
// given is clamped; reading it back tells the size really applied.
class TSurface {
 public:
  virtual ~TSurface() = default;
  virtual void SetWidth(std::int64_t width) = 0;
  virtual void SetHeight(std::int64_t height) = 0;
  virtual std::int64_t Width() const = 0;
  virtual std::int64_t Height() const = 0;
  virtual TCanvas& Canvas() = 0;
  // Repaints the visible part at once, running the paint handler before returning.
  virtual void Refresh() = 0;
};

}  // namespace platform
