#pragma once

#include <cstdint>
#include <string>

#include "platform/web/page_protocol.h"

namespace platform::web {

// An event of the page, as its kind (page_protocol.h) says: what it concerns, a point and a text.
struct Event {
  EventKind kind = EventKind::kClick;
  std::int32_t target = 0;  // the handle of the window or control concerned, 0 for the page itself
  std::int32_t x = 0;       // a point in the target's pixels
  std::int32_t y = 0;
  std::int32_t index = 0;  // an item of a list, counted from 0
  std::string text;
};

}  // namespace platform::web
