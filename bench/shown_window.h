#pragma once

#include <memory>

#include "app/main_window.h"

namespace bench {

// A new main window, shown and exposed on the screen, its first events handled: as the program
// opens it. Drawing on a window that is not yet exposed does nothing, and would be timed as free.
std::unique_ptr<TForm1> ShownWindow();

}  // namespace bench
