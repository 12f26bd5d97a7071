#pragma once

#include <QIcon>

// The list icon of an article group (0 New, 1 C, 2 CE, 3 L, 4 LK, 5 R, 6 W): a capacitor, an
// inductor, a resistor or a panel; New shows a question mark. Shared articles get a second form
// of the icon with a cloud mark.
QIcon articleGroupIcon(int group, bool shared);
