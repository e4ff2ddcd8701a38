#pragma once

namespace bench {

// Closes the windows that benchmarks keep from one repetition to the next. The benchmarks' main
// calls it once they have all run, while the application still exists: a window cannot
// outlive the application that shows it.
void CloseKeptWindows();

}  // namespace bench
