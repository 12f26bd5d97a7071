#pragma once

#include "project/project_document.h"

#include <QStringList>

#include <optional>

class UserDialogs;

// The notes as they were before a review replaced them with its report.
struct NotesBackup {
    static constexpr int maxLines = 300;
    std::optional<QStringList> lines; // nullopt when no backup is held

    // Puts the backed-up notes back and discards the backup; nothing when none is held.
    void restore(ProjectDocument& project);
};

// The review report of a project: per way with a driver one line "Way n: " with its findings
// (T-S values, dimensions, volume, crossover file), then the project-wide findings. `wayCount` is
// the number of ways the project is meant to have. Never empty: without findings it holds the
// "no issues" line.
QStringList projectReviewReport(const ProjectDocument& project, int wayCount);

// "Review": restores the notes from a held backup, backs the notes up again (up to their first
// empty line, at most 300 lines), writes the report into the notes and tells the user where to
// find it.
void runProjectReview(ProjectDocument& project, NotesBackup& backup, int wayCount, UserDialogs& dialogs);
