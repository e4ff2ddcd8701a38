#pragma once

#include <string>

#include "platform/web/page_protocol.h"

namespace platform::web {

struct Event {
  EventKind kind = EventKind::kClick;
  std::string target;  // the id of the element concerned, empty for the page itself
  std::string text;
};

}  // namespace platform::web
