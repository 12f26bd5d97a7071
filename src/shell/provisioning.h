#pragma once

#include <QString>
#include <QStringList>

// First-start set-up of the documents folder: creates Corvana/ with its project, enclosure,
// crossover, PDF files and database folders, and copies the shipped sample files of the data
// folder's samples/<folder>/ into them. Files already there are never overwritten.
// Returns the files copied; `error` names the first folder or file that could not be made.
QStringList provisionDocuments(const QString& documentsDir, const QString& dataDir, QString* error = nullptr);
