#pragma once

#include <functional>

namespace platform {

// Base of every object that can send an event to a handler.
class TObject {
 public:
  virtual ~TObject() = default;
};

// An event handler: it receives the object that sent the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace platform
