/*
 * Routes each delay to the innermost live recorder, else to the innermost provider, else to a real
 * thread sleep. Each scoped object swaps itself into an atomic slot when built and puts back the
 * one it displaced when destroyed, so nested scopes must end in reverse order.
 */
#include "platform/runtime/sleep.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

namespace platform {
namespace {

std::atomic<ScopedSleepRecorder*> activeRecorder{nullptr};
std::atomic<ScopedSleepProvider*> activeProvider{nullptr};

}  // namespace

void Sleep(std::int32_t milliseconds) {
  // Tested before the zero check, so zero and negative delays are recorded too.
  if (ScopedSleepRecorder* recorder = activeRecorder.load()) {
    recorder->calls_.push_back(milliseconds);
    return;
  }
  if (milliseconds <= 0) return;
  if (ScopedSleepProvider* provider = activeProvider.load()) {
    provider->pause_(milliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

ScopedSleepRecorder::ScopedSleepRecorder() : enclosing_(activeRecorder.exchange(this)) {}

ScopedSleepRecorder::~ScopedSleepRecorder() {
  activeRecorder.store(enclosing_);
}

ScopedSleepProvider::ScopedSleepProvider(std::function<void(std::int32_t)> pause)
    : pause_(std::move(pause)), enclosing_(activeProvider.exchange(this)) {}

ScopedSleepProvider::~ScopedSleepProvider() {
  activeProvider.store(enclosing_);
}

}  // namespace platform
