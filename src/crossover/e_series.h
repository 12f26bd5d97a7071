#pragma once

// Preferred part values of the IEC 60063 series E12, E24 and E96, over every decade. The part
// values of a crossover carry two decimals, so the series starts at its member 0.01: every
// function here returns a member from 0.01 upward. A value counts as a member when it lies within
// a relative 1e-6 of it, so a value that went through a single float (0.47f) is the member 0.47.
// Members are returned as the double nearest to their decimal value (0.47, not 0.47000000000000003).

enum class ESeries { E12, E24, E96 };

inline constexpr double smallestSeriesValue = 0.01;

// The next member strictly above (direction > 0) or strictly below (direction < 0) `value`:
// E24 up from 4.7 gives 5.1, down gives 4.3; from 4.8 up gives 5.1, down gives 4.7. Direction 0
// gives nearestSeriesValue. Where nothing is left below (down from 0.01 or less) the result is
// 0.01, and a value that is not positive or not finite gives 0.01 in either direction, so a part
// without a value starts at the bottom of the series.
double nextSeriesValue(double value, int direction, ESeries series);

// The member nearest to `value` on the logarithmic scale the series is spaced on (the boundary
// between 4.7 and 5.1 is their geometric mean, about 4.896; a tie goes up). Values below 0.01,
// not positive or not finite give 0.01.
double nearestSeriesValue(double value, ESeries series);
