#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/runtime/memory.h"

namespace experiment {

inline constexpr int kCoins = 20;

// Draws of 1 per coin: ones[0] is coin 1's (its FACE), ones[19] coin 20's.
using CoinCounts = std::array<std::int32_t, kCoins>;

// What a run keeps of its tosses, in memory that does not grow per toss: every
// kCheckpointSpacing tosses the generator's state and every coin's count, and the counts
// after the latest toss. A count after any earlier toss is found again by drawing anew from
// the checkpoint before it: the generator gives the same draws. Its storage comes from the
// memory it is given, which must outlive it.
class TossRecord {
 public:
  static constexpr std::int32_t kCheckpointSpacing = 4096;

  explicit TossRecord(platform::MemorySource& memory = platform::PlatformMemory()) : memory_(memory) {}
  TossRecord(const TossRecord&) = delete;
  TossRecord& operator=(const TossRecord&) = delete;

  // Storage for the checkpoints of a run of up to `tosses` tosses, taken before the run starts
  // and never touched in advance. Throws EOutOfMemory when the record's memory cannot give it,
  // by its estimate or by its heap, leaving the record as it was.
  void Reserve(std::int32_t tosses);

  // Becomes a copy of `other`'s tosses: its checkpoints and latest counts, for a reader that
  // must not see a later run (a file written while the events go on). Throws EOutOfMemory, as
  // Reserve, leaving the record as it was.
  void CopyFrom(const TossRecord& other);

  // Forgets the tosses: the next toss is toss 1, from where the generator then stands.
  void Restart();

  // Tosses Done() + 1 to `last`, twenty draws each, from the program's generator, which is
  // left where the last draw leaves it. The caller keeps `last` within what Reserve allowed.
  void TossUpTo(std::int32_t last);

  std::int32_t Done() const { return done_; }
  // The counts after the latest toss, and coin 1's latest draw.
  const CoinCounts& Latest() const { return latest_.ones; }
  bool Coin1LatestIsOne() const { return coin1LatestOne_; }

  // Coin `coin`'s draws of 1 after toss n, 1 ≤ n ≤ Done().
  std::int32_t OnesAfter(int coin, std::int32_t n) const;

 private:
  struct Checkpoint {
    std::uint32_t seed = 0;
    CoinCounts ones{};
  };
  struct FreeDeleter {
    void operator()(Checkpoint* p) const noexcept { std::free(p); }
  };

  // The counts of tosses first .. first + kWindow - 1 (those done), drawn anew from the
  // checkpoint before them: a pass reads a few hundred neighbouring tosses of every coin.
  static constexpr std::int32_t kWindow = 256;
  void FillWindow(std::int32_t first) const;

  platform::MemorySource& memory_;
  std::unique_ptr<Checkpoint[], FreeDeleter> checkpoints_;
  std::int64_t capacity_ = 0;  // checkpoints the storage holds
  Checkpoint latest_;
  bool coin1LatestOne_ = false;
  std::int32_t done_ = 0;

  mutable std::array<CoinCounts, kWindow> window_{};
  mutable std::int32_t windowFirst_ = 0;
  mutable std::int32_t windowCount_ = 0;
};

}  // namespace experiment
