#include <atomic>
#include <thread>

#include "platform/runtime/worker.h"

namespace platform {

namespace {

// Where a loop stands for the worker's thread. The caller opens a loop and, once it has done
// what items it could, closes it again unless the thread took it first; then it waits for the
// thread to be done with it.
enum Stage : std::uint32_t {
  kIdle,   // no loop open
  kOpen,   // a loop the thread may take
  kTaken,  // the thread does items of the loop
  kDone,   // the thread is done with the loop
  kEnd,    // the thread is to return
};

}  // namespace

struct Worker::Shared {
  std::atomic<std::uint32_t> stage{kIdle};
  std::atomic<std::int32_t> next{0};
  // The open loop: written while no loop is open, read by the thread once it has taken it.
  std::int32_t count = 0;
  Item item = nullptr;
  void* context = nullptr;
  std::thread thread;

  // The loop's items not yet taken, one at a time.
  void DoItems() {
    for (std::int32_t i = next.fetch_add(1, std::memory_order_relaxed); i < count;
         i = next.fetch_add(1, std::memory_order_relaxed)) {
      item(context, i);
    }
  }

  // The thread: every loop it can take, until the end.
  void Serve() {
    for (;;) {
      std::uint32_t seen = stage.load(std::memory_order_acquire);
      if (seen == kEnd) return;
      if (seen != kOpen) {
        stage.wait(seen, std::memory_order_acquire);
        continue;
      }
      // The caller may have closed the loop meanwhile: then there is nothing to do.
      if (!stage.compare_exchange_strong(seen, kTaken, std::memory_order_acquire)) continue;
      DoItems();
      stage.store(kDone, std::memory_order_release);
      stage.notify_all();
    }
  }
};

bool Worker::Useful() {
  return std::thread::hardware_concurrency() >= 2;
}

Worker::Worker() : shared_(std::make_unique<Shared>()) {
  shared_->thread = std::thread([shared = shared_.get()] { shared->Serve(); });
}

Worker::~Worker() {
  shared_->stage.store(kEnd, std::memory_order_release);
  shared_->stage.notify_all();
  shared_->thread.join();
}

void Worker::Share(std::int32_t count, Item item, void* context) {
  Shared& shared = *shared_;
  shared.count = count;
  shared.item = item;
  shared.context = context;
  shared.next.store(0, std::memory_order_relaxed);
  shared.stage.store(kOpen, std::memory_order_release);
  shared.stage.notify_all();
  shared.DoItems();
  std::uint32_t seen = kOpen;
  if (shared.stage.compare_exchange_strong(seen, kIdle, std::memory_order_acquire)) return;
  // The thread took the loop: its last item may still be under way.
  while (seen != kDone) {
    shared.stage.wait(seen, std::memory_order_acquire);
    seen = shared.stage.load(std::memory_order_acquire);
  }
  shared.stage.store(kIdle, std::memory_order_relaxed);
}

}  // namespace platform
