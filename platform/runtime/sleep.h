#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Suspends the calling thread for `milliseconds` (the pause after each toss).
// Returns at once for 0 or a negative value.
void Sleep(std::int32_t milliseconds);

// While it lives, Sleep() does not sleep but records each requested delay,
// negative ones included, as given. Recorders nest: the innermost one takes
// the calls, and once it ends the enclosing one records again.
class ScopedSleepRecorder {
 public:
  ScopedSleepRecorder();
  ~ScopedSleepRecorder();

  ScopedSleepRecorder(const ScopedSleepRecorder&) = delete;
  ScopedSleepRecorder& operator=(const ScopedSleepRecorder&) = delete;

  const std::vector<std::int32_t>& Calls() const { return calls_; }

 private:
  friend void Sleep(std::int32_t milliseconds);

  std::vector<std::int32_t> calls_;
  ScopedSleepRecorder* enclosing_;
};

}  // namespace platform
