#include "platform/runtime/worker.h"

// A build without threads: the caller does every item.
namespace platform {

struct Worker::Shared {};

bool Worker::Useful() {
  return false;
}

Worker::Worker() = default;
Worker::~Worker() = default;

void Worker::Share(std::int32_t count, Item item, void* context) {
  for (std::int32_t i = 0; i < count; ++i) item(context, i);
}

}  // namespace platform
