/*
 * Runs at first start to fill the user's folders from shipped files without overwriting anything.
 * provisionDocuments creates a fixed set of subfolders under the documents directory and copies
 * each sample file into them. provisionDatabases copies the two shipped databases to the paths
 * named in AppConfig and then records whether each database file now exists. Both functions keep
 * going after a failure, collect the paths they copied, and report only the first failing path
 * through `error`.
 */
#include "shell/provisioning.h"

#include "shell/app_config.h"
#include "shell/atomic_file.h"
#include "shell/shipped_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char* const kFolders[] = {"project", "enclosure", "crossover", "PDF files", "database"};

} // namespace

QStringList provisionDocuments(const QString& documentsDir, const QString& dataDir, QString* error)
{
    QStringList copied;
    const QDir root(QDir(documentsDir).filePath(QStringLiteral("Corvana")));
    for (const char* folder : kFolders) {
        const QString target = root.filePath(QString::fromUtf8(folder));
        // When a folder cannot be created, its samples are skipped and the loop moves on to the
        // next folder.
        if (!QDir().mkpath(target)) {
            // Only the first failure is stored; later ones leave `error` as it is.
            if (error && error->isEmpty())
                *error = target;
            continue;
        }
        // A missing samples folder gives an empty list, so nothing is copied and no error is
        // reported.
        const QDir samples(QDir(dataDir).filePath(QStringLiteral("samples/") + QString::fromUtf8(folder)));
        const auto files = samples.entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo& sample : files) {
            const QString destination = QDir(target).filePath(sample.fileName());
            if (QFileInfo::exists(destination))
                continue;
            QFile source(sample.filePath());
            // Both a failed open and a failed write count as errors for this destination.
            if (!source.open(QIODevice::ReadOnly) || !writeFileAtomically(destination, source.readAll()).ok) {
                if (error && error->isEmpty())
                    *error = destination;
                continue;
            }
            copied << destination;
        }
    }
    return copied;
}

namespace {

// Copies `source` to `target` unless `target` exists; true when it was copied.
bool copyIfAbsent(const QString& source, const QString& target, QStringList& copied, QString* error)
{
    // An empty target, an existing target or an absent source is a silent skip that sets no error.
    if (target.isEmpty() || QFileInfo::exists(target) || !QFileInfo::exists(source))
        return false;
    auto fail = [&] {
        if (error && error->isEmpty())
            *error = target;
        return false;
    };
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return fail();
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return fail();
    const QByteArray bytes = file.readAll();
    // A read error is checked before writing, so a partly read file is never stored.
    if (file.error() != QFileDevice::NoError || !writeFileAtomically(target, bytes).ok)
        return fail();
    copied << target;
    return true;
}

} // namespace

QStringList provisionDatabases(AppConfig& config, const QString& shippedDir, QString* error)
{
    QStringList copied;
    const QDir shipped(shippedDir);
    copyIfAbsent(shipped.filePath(QString::fromLatin1(kShippedDriverDatabase)), config.datenbank.Datei,
                 copied, error);
    copyIfAbsent(shipped.filePath(QString::fromLatin1(kShippedArticleDatabase)), config.bauteilDB.Datei,
                 copied, error);
    // The flags reflect the files on disk, whether or not anything was copied just now.
    config.driverDatabasePresent = QFileInfo::exists(config.datenbank.Datei);
    config.articleDatabasePresent = QFileInfo::exists(config.bauteilDB.Datei);
    return copied;
}
