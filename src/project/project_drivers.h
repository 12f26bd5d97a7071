#pragma once

class DriverDatabase;
struct ProjectDocument;

// After a project is read: every way 1 to 5 with a driver name (not empty, not "?") is looked up
// in the driver database; a found driver's frame and Thiele-Small values are copied into the way,
// a missing one is reported and its name emptied. Returns the number of named ways.
int takeOverProjectDrivers(ProjectDocument& project, DriverDatabase& drivers);
