#pragma once

#include <cstdint>
#include <string>

namespace platform::web {

// What the page tells the program. The numbers are those of page_events.js.
enum class EventKind : std::int32_t {
  kClick = 1,     // the element `target` was clicked, by mouse or keyboard
  kInput = 2,     // the text of the field `target` changed: `text` is its whole new text
  kFocus = 3,     // the element `target` received the keyboard focus
  kScroll = 4,    // `target` (empty: the page) was scrolled to `x`, `y`
  kResize = 5,    // the page's viewport now measures `width` × `height`
  kPaint = 6,     // the element `target` needs painting again
  kLanguage = 7,  // the page's language changed: `text` is the new one
  kClose = 8,     // the page asks the program to close
  kHint = 9,      // the pointer rests on, or a finger touches, the point `x`, `y` of `target`
};

struct Event {
  EventKind kind = EventKind::kClick;
  std::string target;  // the id of the element concerned, empty for the page itself
  std::string text;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

}  // namespace platform::web
