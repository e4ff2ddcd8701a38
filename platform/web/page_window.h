#pragma once

// The page's half of the window layer, in page_window.js, declared from page_boundary.table.
// Handles stand for the page's objects (a window, a control's element); 0 for none.

#include <string>

#include "platform/web/page_boundary.h"

namespace platform::web {

// A text the page gives through a function that writes it into a buffer of a given size and
// returns its length.
template <class Give>
std::string TextFromPage(Give give) {
  std::string text(static_cast<std::size_t>(give(nullptr, 0)), '\0');
  give(text.data(), static_cast<int>(text.size()) + 1);
  return text;
}

}  // namespace platform::web
