#pragma once

#include <QObject>
#include <optional>
#include <utility>

#include "platform/window/application.h"

namespace platform {

// A control's new state (a text, a width) kept back while the windows' repaints are held,
// and applied when the frame is let through. What the program reads back is always the
// latest state.
template <class T>
class HeldValue {
 public:
  // Keeps `value` for the next frame and returns true, or returns false when nothing is held
  // and the caller applies it now. `apply` receives the value when the frame comes.
  template <class Apply>
  bool Hold(QObject* owner, T value, Apply apply) {
    if (!Application || !Application->PaintingHeld()) return false;
    const bool waiting = pending_.has_value();
    pending_ = std::move(value);
    if (!waiting) {
      Application->AtNextFrame(owner, [this, apply] {
        if (auto value = std::exchange(pending_, std::nullopt)) apply(*value);
      });
    }
    return true;
  }
  const std::optional<T>& Pending() const { return pending_; }
  // Forgets the kept state: something newer has been applied since.
  void Drop() { pending_.reset(); }

 private:
  std::optional<T> pending_;
};

}  // namespace platform
