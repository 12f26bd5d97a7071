#pragma once

#include <QString>
#include <QStringList>

struct AppConfig;

// First-start set-up of the documents folder: creates Corvana/ with its project, enclosure,
// crossover, PDF files and database folders, and copies the shipped sample files of the data
// folder's samples/<folder>/ into them. Files already there are never overwritten.
// Returns the files copied; `error` names the first folder or file that could not be made.
QStringList provisionDocuments(const QString& documentsDir, const QString& dataDir, QString* error = nullptr);

// First start of the databases: copies each shipped database of `shippedDir` (the driver and the
// article database) to the file the configuration names (datenbank.Datei, bauteilDB.Datei) when no
// file is there, creating its folder. An existing database is never touched, whatever it holds.
// A shipped database that is missing is skipped: the program then reports the absent database
// where it opens it. Sets the configuration's "database present" flags from what is there now.
// Returns the files copied; `error` names the first file that could not be written.
QStringList provisionDatabases(AppConfig& config, const QString& shippedDir, QString* error = nullptr);
