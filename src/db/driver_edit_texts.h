#pragma once

#include "shell/text_catalog.h"

// The question before an edited shared driver is left.
#define CORVANA_DRIVER_EDIT_TEXTS(X)                                                                         \
    X(DriverSharedChanged, 5850,                                                                             \
      "This cloud driver can not be changed. Save your changes as your own copy of the driver?")

namespace texts {
CORVANA_DRIVER_EDIT_TEXTS(CORVANA_DEFINE_TEXT)
}
