#pragma once

#include <cstdint>
#include <memory>

#include "app/main_window.h"

namespace bench {

// A new main window, shown and exposed on the screen, its first events handled: as the program
// opens it. Drawing on a window that is not yet exposed does nothing, and would be timed as free.
std::unique_ptr<TForm1> ShownWindow();
// The same, with the count and a delay of 0 typed in.
std::unique_ptr<TForm1> WindowReadyFor(std::int64_t tosses);

}  // namespace bench
