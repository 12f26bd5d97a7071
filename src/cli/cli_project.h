#pragma once

#include "cli/json_writer.h"

struct ProjectDocument;

// The project as `project show` prints it: the five ways, the box-wide files, notes and cost table.
Json projectJson(const ProjectDocument& project);
