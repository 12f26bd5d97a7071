#pragma once

#include "db/driver_list.h"

#include <QIcon>

// The icons of the driver list, drawn in code: one picture per driver kind, and for shared
// records the same picture with a small cloud in the corner.
QIcon driverIcon(DriverIcon icon, bool sharedForm);
