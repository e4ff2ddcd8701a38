#include "platform/runtime/series.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

#include "platform/runtime/errors.h"
#include "platform/runtime/memory.h"

namespace platform {
namespace {

std::size_t ByteCount(std::int32_t length) {
  return static_cast<std::size_t>(length) * sizeof(std::int32_t);
}

}  // namespace

Series::Series(Series&& other) noexcept
    : entries_(std::move(other.entries_)), length_(std::exchange(other.length_, 0)) {}

Series& Series::operator=(Series&& other) noexcept {
  entries_ = std::move(other.entries_);
  length_ = std::exchange(other.length_, 0);
  return *this;
}

std::int32_t& Series::operator[](std::int32_t k) {
  assert(k >= 0 && k < length_);
  return entries_.get()[k];
}

const std::int32_t& Series::operator[](std::int32_t k) const {
  assert(k >= 0 && k < length_);
  return entries_.get()[k];
}

std::int32_t Series::At(std::int32_t k) const {
  if (k < 0 || k >= length_) throw ERangeError();
  return entries_.get()[k];
}

void Series::Resize(std::int32_t newLength) {
  if (newLength < 0 || newLength >= kMaxLengthExclusive) throw ERangeError();
  if (newLength == 0) {
    entries_.reset();
    length_ = 0;
  } else if (newLength > length_) {
    Grow(newLength);
  } else if (newLength < length_) {
    Shrink(newLength);
  }
}

// realloc lets the C library extend a large block in place (mremap), so a big series does not need
// twice its size while growing. The new entries are zeroed at once so that their pages are really
// taken now, not in the middle of a run. The allocator's own refusal, after the estimate said yes,
// leaves the series as it was too.
void Series::Grow(std::int32_t newLength) {
  CheckCanAllocate(ByteCount(newLength - length_));
  void* const grown = GrowAllocation(entries_.get(), ByteCount(newLength));
  if (grown == nullptr) throw EOutOfMemory();
  (void)entries_.release();  // realloc has already freed or reused the old block
  entries_.reset(static_cast<std::int32_t*>(grown));
  std::memset(entries_.get() + length_, 0, ByteCount(newLength - length_));
  length_ = newLength;
}

// Gives the memory of the dropped entries back. Should the C library refuse to shrink, the old
// block is still valid and simply stays larger.
void Series::Shrink(std::int32_t newLength) {
  if (void* const shrunk = std::realloc(entries_.get(), ByteCount(newLength))) {
    (void)entries_.release();
    entries_.reset(static_cast<std::int32_t*>(shrunk));
  }
  length_ = newLength;
}

void Series::ClearEntries(std::int32_t first, std::int32_t last) {
  first = std::max(first, 0);
  last = std::min(last, length_ - 1);
  if (first > last) return;
  std::memset(entries_.get() + first, 0, ByteCount(last - first + 1));
}

}  // namespace platform
