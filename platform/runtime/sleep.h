#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Suspends the calling thread for `milliseconds` (the pause after each toss). Returns at once for 0
// or a negative value.
void Sleep(std::int32_t milliseconds);

// While it lives, Sleep() does not sleep but records each requested delay, negative ones included,
// as given. Recorders nest: the innermost one takes the calls, and once it ends the enclosing one
// records again.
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

// While it lives, Sleep() pauses through `pause` instead of suspending the thread, for a
// positive delay; 0 and negative delays still return at once. It is how the home of the
// window layer pauses where the thread must not block (the browser's page, where the browser
// goes on meanwhile). A recorder still takes the calls first. Providers nest as recorders do.
class ScopedSleepProvider {
 public:
  explicit ScopedSleepProvider(std::function<void(std::int32_t milliseconds)> pause);
  ~ScopedSleepProvider();

  ScopedSleepProvider(const ScopedSleepProvider&) = delete;
  ScopedSleepProvider& operator=(const ScopedSleepProvider&) = delete;

 private:
  friend void Sleep(std::int32_t milliseconds);

  std::function<void(std::int32_t)> pause_;
  ScopedSleepProvider* enclosing_;
};

}  // namespace platform
