#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace platform {

// Dynamic array of 32-bit integers that carries its length, used for the counts of a run. Grown
// entries are zero. Errors leave the series unchanged.
class Series {
 public:
  // Lengths from this one on are refused: the byte count, length * 4, must fit in a 32-bit signed
  // integer.
  static constexpr std::int32_t kMaxLengthExclusive = std::int32_t{1} << 29;

  Series() = default;
  Series(Series&& other) noexcept;
  Series& operator=(Series&& other) noexcept;
  Series(const Series&) = delete;
  Series& operator=(const Series&) = delete;
  ~Series() = default;

  std::int32_t Length() const noexcept { return length_; }
  bool Empty() const noexcept { return length_ == 0; }

  // Unchecked access (asserted in debug builds).
  std::int32_t& operator[](std::int32_t k);
  const std::int32_t& operator[](std::int32_t k) const;

  // Checked access: throws ERangeError when k is outside 0..Length()-1.
  std::int32_t At(std::int32_t k) const;

  const std::int32_t* Data() const noexcept { return entries_.get(); }

  // Keeps the first min(old, new) entries and zeroes the added ones; 0 releases the storage. Throws
  // ERangeError when newLength is negative or kMaxLengthExclusive or more, and EOutOfMemory when
  // the machine cannot give the added entries.
  void Resize(std::int32_t newLength);

  // Sets entries first..last (inclusive, clamped to the series) to 0.
  void ClearEntries(std::int32_t first, std::int32_t last);

 private:
  struct FreeDeleter {
    void operator()(std::int32_t* p) const noexcept { std::free(p); }
  };

  void Grow(std::int32_t newLength);
  void Shrink(std::int32_t newLength);

  std::unique_ptr<std::int32_t, FreeDeleter> entries_;
  std::int32_t length_ = 0;
};

}  // namespace platform
