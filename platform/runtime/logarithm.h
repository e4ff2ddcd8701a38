#pragma once

namespace platform {

// The decimal logarithm of x > 0, worked out from additions, multiplications and divisions
// alone, in one fixed order: every processor and compiler gives the same double, unlike the C
// library's log10, whose last bits differ from one library to the next. Within a few units in
// the last place of the true value, and never smaller for a larger argument among whole
// numbers below 2^53.
double Log10(double x);

// Ten to the power y, |y| ≤ 300, made the same way: the same double everywhere, within
// |y| · 10^-15 of the true value relatively (y × log2 10 is rounded once).
double Pow10(double y);

}  // namespace platform
