#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "experiment/series_view.h"

namespace test_support {

// A series whose entries a test sets one by one, for drawing steps that read any series.
class StoredSeries final : public experiment::SeriesView {
 public:
  StoredSeries() = default;
  explicit StoredSeries(std::vector<std::int32_t> entries) : entries_(std::move(entries)) {}

  std::int32_t Length() const override { return static_cast<std::int32_t>(entries_.size()); }
  std::int32_t Entry(std::int32_t k) const override { return entries_.at(static_cast<std::size_t>(k)); }

  std::vector<std::int32_t>& Entries() { return entries_; }

 private:
  std::vector<std::int32_t> entries_;
};

}  // namespace test_support
