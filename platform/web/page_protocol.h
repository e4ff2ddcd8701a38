#pragma once

// The numbers the program and the page's scripts exchange, defined here only: CMake writes
// them for the scripts into page_protocol.js (QuildraProtocol, page_protocol.cmake), each
// name without its "k" and starting in lower case (kPaintBox is paintBox).

#include <cstdint>

namespace platform::web {

// What the page tells the program.
enum class EventKind : std::int32_t {
  kClick = 1,     // the element `target` was clicked, by mouse or keyboard
  kInput = 2,     // the text of the field `target` changed: `text` is its whole new text
  kScroll = 3,    // `target` (empty: the page) was scrolled
  kResize = 4,    // the page's viewport, or the element `target`, changed size
  kPaint = 5,     // the element `target` needs painting again
  kLanguage = 6,  // the browser's language changed (its "languagechange"): `text` is the new
                  // navigator.language; the regional settings, the decimal separator among
                  // them, are read again
  kClose = 7,     // the page asks the program to close
  kHint = 8,      // the pointer rests on, or a finger touches, the element `target` at the point
                  // `text` gives: its x and y in the element's pixels, with a blank between
  kMenu = 9,      // the user asks for the menu of the element `target`: at the point `text` gives
                  // as kHint's (a right click, a long press), or from the keyboard (`text` empty)
  kChoose = 10,   // the item whose index `text` gives was chosen in the menu `target`
  kClipboardRefused = 11,  // the browser refused the clipboard; `text` is its error's name
  kShortCut = 12,          // keys with Ctrl were pressed on the element `target`: `text` writes
                           // them as a menu writes a shortcut ("Ctrl+C")
};

// The kinds of elements that show controls.
enum class ElementKind : std::int32_t {
  kLabel = 1,
  kEdit = 2,
  kButton = 3,
  kPaintBox = 4,
};

}  // namespace platform::web
