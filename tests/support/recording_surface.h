#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/view/surface.h"
#include "tests/support/recording_canvas.h"

namespace test_support {

// A chart area without a window: sizes are clamped to [0, MaxExtent()] like a toolkit that
// cannot give more, every size request is recorded, and drawing goes to a RecordingCanvas.
class RecordingSurface : public platform::TSurface {
 public:
  static constexpr std::int64_t kDefaultMaxExtent = 16777215;

  void SetMaxExtent(std::int64_t extent) { max_extent_ = extent; }
  std::int64_t MaxExtent() const { return max_extent_; }

  void SetWidth(std::int64_t width) override;
  void SetHeight(std::int64_t height) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  RecordingCanvas& Canvas() override { return canvas_; }
  const RecordingCanvas& Canvas() const { return canvas_; }

  // Counts the call, then runs the callback if one is set (standing for the paint handler).
  void Refresh() override;
  void SetOnRefresh(std::function<void()> on_refresh) { on_refresh_ = std::move(on_refresh); }
  int RefreshCount() const { return refresh_count_; }

  // Every request as given, in order: "width 1010", "height 600".
  const std::vector<std::string>& SizeRequests() const { return size_requests_; }
  void ClearSizeRequests() { size_requests_.clear(); }

 private:
  int Clamp(std::int64_t extent) const;

  RecordingCanvas canvas_;
  std::int64_t max_extent_ = kDefaultMaxExtent;
  int width_ = 0;
  int height_ = 0;
  int refresh_count_ = 0;
  std::function<void()> on_refresh_;
  std::vector<std::string> size_requests_;
};

}  // namespace test_support
