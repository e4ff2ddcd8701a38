#include "platform/runtime/sleep.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {

std::atomic<ScopedSleepRecorder*> activeRecorder{nullptr};

}  // namespace

void Sleep(std::int32_t milliseconds) {
  if (ScopedSleepRecorder* recorder = activeRecorder.load()) {
    recorder->calls_.push_back(milliseconds);
    return;
  }
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

ScopedSleepRecorder::ScopedSleepRecorder() : enclosing_(activeRecorder.exchange(this)) {}

ScopedSleepRecorder::~ScopedSleepRecorder() {
  activeRecorder.store(enclosing_);
}

}  // namespace platform
