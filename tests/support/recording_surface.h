#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/view/surface.h"
#include "platform/window/control.h"
#include "tests/support/recording_canvas.h"

namespace test_support {

// A chart area without a window: sizes are clamped to [0, MaxExtent()] like a toolkit that
// cannot give more, every size request is recorded, and drawing goes to a RecordingCanvas.
class RecordingSurface : public platform::TSurface {
 public:
  static constexpr std::int64_t kDefaultMaxExtent = platform::kMaxControlExtent;

  void SetMaxExtent(std::int64_t extent) { maxExtent_ = extent; }
  std::int64_t MaxExtent() const { return maxExtent_; }

  void SetWidth(std::int64_t width) override;
  void SetHeight(std::int64_t height) override;
  std::int64_t Width() const override { return width_; }
  std::int64_t Height() const override { return height_; }
  RecordingCanvas& Canvas() override { return canvas_; }
  const RecordingCanvas& Canvas() const { return canvas_; }

  // Counts the call, then runs the callback if one is set (standing for the paint handler).
  void Refresh() override;
  void SetOnRefresh(std::function<void()> onRefresh) { onRefresh_ = std::move(onRefresh); }
  int RefreshCount() const { return refreshCount_; }

  // Every request as given, in order: "width 1010", "height 600".
  const std::vector<std::string>& SizeRequests() const { return sizeRequests_; }
  void ClearSizeRequests() { sizeRequests_.clear(); }

 private:
  std::int64_t Clamp(std::int64_t extent) const;

  RecordingCanvas canvas_;
  std::int64_t maxExtent_ = kDefaultMaxExtent;
  std::int64_t width_ = 0;
  std::int64_t height_ = 0;
  int refreshCount_ = 0;
  std::function<void()> onRefresh_;
  std::vector<std::string> sizeRequests_;
};

}  // namespace test_support
