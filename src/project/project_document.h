#pragma once

#include "project/project_types.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class UserDialogs;

// One row of the project's cost table: description, quantity, sum.
using CostRow = std::array<QString, 3>;

// The project in memory: the driver entries (entry n is way n, entry 0 is not part of the
// project) and the project-wide values.
struct ProjectDocument {
    static constexpr int wayCount = 5;
    static constexpr int maxNoteLines = 10;
    static constexpr int maxCostRows = 100; // rows read back from a file
    static constexpr int maxWrittenCostRows = 255;

    std::array<LSPtyp, wayCount + 1> ways;
    int currentWay = 1;
    QString enclosureFile;   // "?" or empty = none
    QString measurementFile; // the complete box
    QString eqLeft;          // equalizer file left (or mono)
    QString eqRight;
    QString folder; // project folder with a trailing separator; empty = none
    QStringList notes;
    std::vector<CostRow> costTable; // row 0 is the header
    QString fileName;
    bool changed = false;

    // Every way gets an empty name, no enclosure (255), no crossover, measurement file, volume or
    // type code; the enclosure, measurement and equalizer files become empty. The project folder
    // stays.
    void clearValues();
};

// Writes the project file: sections LSP1.. (way 1 always, then the following ways while they
// have a name), Gehaeuse, Messung, EQ, Projekt, Info (notes up to their first empty line, at
// most 10) and Kosten (every row and one empty row behind them). Atomic; false on failure with
// the message shown.
bool writeProject(const QString& fileName, const ProjectDocument& project, UserDialogs& dialogs);

// Every project file holds way 1; a file without its section is some other file.
bool looksLikeProjectFile(const QString& fileName);

// Reads a project file into the project (after clearValues). On an error the project keeps what
// was read so far and the error box is shown; the result is then false.
bool readProject(const QString& fileName, ProjectDocument& project, UserDialogs& dialogs);
