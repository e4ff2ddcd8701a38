#pragma once

// The numbers the program and the page's scripts exchange, defined here only: CMake writes
// them for the scripts into page_protocol.js (QuildraProtocol, page_protocol.cmake), each
// name without its "k" and starting in lower case (kPaintBox is paintBox). The kinds of
// elements that show controls (ElementKind) are written from the kinds of control
// (element_kinds.cmake) into element_kind.h, which CMake passes it too.

#include <cstdint>

#include "platform/web/element_kind.h"

namespace platform::web {

// What the page tells the program, about the window or control whose handle is `target`
// (event.h).
enum class EventKind : std::int32_t {
  kClick = 1,     // the element of `target` was clicked, by mouse or keyboard
  kInput = 2,     // the user typed into the element of `target`: `text` is its whole new text
  kScroll = 3,    // the element of `target` (0: the page) was scrolled
  kResize = 4,    // the page's viewport, or the element of `target`, changed size
  kPaint = 5,     // the element of `target` needs painting again
  kLanguage = 6,  // the browser's language changed (its "languagechange"): `text` is the new
                  // navigator.language; the regional settings, the decimal separator among
                  // them, are read again
  kClose = 7,     // the page asks the program to close
  kHint = 8,      // the pointer rests on, or a finger touches, the element of `target` at the
                  // point (x, y) of its pixels
  kMenu = 9,      // the user asks for the menu of the element of `target` at the point (x, y)
                  // of its pixels: a right click, a long press
  kChoose = 10,   // the item `index` was chosen in the menu `target`
  kClipboardRefused = 11,  // the browser refused the clipboard; `text` is its error's name
  kShortCut = 12,          // keys were pressed on the element of `target`: `text` writes them
                           // as a menu writes a shortcut ("Ctrl+C", "+", "Left", "PgUp")
  kMenuKey = 13,  // the user asks for the menu of the element of `target` from the keyboard:
                  // Shift+F10, the menu key
  kZoom = 14,     // the user zooms on the element of `target` around the point (x, y) of its
                  // pixels (the wheel with Ctrl, a pinch): `index` is the factor in millionths
  kKeyboardFocus = 15,  // the keyboard moved the focus to the element of `target` (Tab,
                        // Shift+Tab, or away from a control being disabled): the window brings
                        // it into view
};

}  // namespace platform::web
