#pragma once

#include <QString>

// A number as the bridge expects it, the pattern "#.#": rounded to one decimal (halves away
// from zero, on the exact value), a decimal point, no trailing zero and no leading zero, so
// 0.5 gives ".5", 12 gives "12" and -4.46 gives "-4.5"; a value that rounds to 0 gives "".
QString formatHashDotHash(double value);
