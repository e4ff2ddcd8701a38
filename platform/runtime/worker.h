#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// A second thread that shares loops with the thread that owns it. ForEach hands a loop's items
// out to both threads, each item to whichever asks first, and returns once every item is done:
// a loop never waits for a worker that has not woken yet, the caller doing the items itself.
// The thread is started with the worker and sleeps between loops; the worker's end ends it and
// joins it. In a build without threads (the page) the caller does every item.
class Worker {
 public:
  // Whether a worker can run beside its caller: the build has threads, the machine two cores.
  static bool Useful();

  // Starts the thread; throws std::system_error when it cannot be started.
  Worker();
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Calls job(i) for i = 0 .. count - 1, each once, on this thread or the worker's, and returns
  // once every call has returned, everything they wrote then seen by this thread. Calls run at
  // the same time: each writes only what belongs to its own item. A job that throws ends the
  // program (std::terminate): no exception crosses from one thread to the other.
  template <class Job>
  void ForEach(std::int32_t count, Job& job) {
    Share(count, [](void* context, std::int32_t item) noexcept { (*static_cast<Job*>(context))(item); }, &job);
  }

 private:
  using Item = void (*)(void* context, std::int32_t item) noexcept;
  void Share(std::int32_t count, Item item, void* context);

  struct Shared;
  std::unique_ptr<Shared> shared_;
};

}  // namespace platform
