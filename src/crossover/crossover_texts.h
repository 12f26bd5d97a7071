#pragma once

#include "shell/text_catalog.h"

#define CORVANA_CROSSOVER_TEXTS(X) X(MaxObjectsReached, 1115, "Max. qty. of objects achieved! Type:  ")

namespace texts {
CORVANA_CROSSOVER_TEXTS(CORVANA_DEFINE_TEXT)
}
