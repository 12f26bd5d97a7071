#pragma once

class PrintJobs;
class ProjectEditor;
class QString;
class UserDialogs;
struct Seitenparameter;

// The project overview page: "Project: " + file name, the heading, one line per way with a driver
// (driver | volume line | crossover file), the project cost, the enclosure and measurement files
// and the notes. False when the printer failed ("Error: Check printer" shown).
bool printProjectOverview(PrintJobs& jobs, const Seitenparameter& page, const ProjectEditor& editor,
                          const QString& author, UserDialogs& dialogs);
