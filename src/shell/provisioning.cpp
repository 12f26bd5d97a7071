#include "shell/provisioning.h"

#include "shell/atomic_file.h"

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
        if (!QDir().mkpath(target)) {
            if (error && error->isEmpty())
                *error = target;
            continue;
        }
        const QDir samples(QDir(dataDir).filePath(QStringLiteral("samples/") + QString::fromUtf8(folder)));
        const auto files = samples.entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo& sample : files) {
            const QString destination = QDir(target).filePath(sample.fileName());
            if (QFileInfo::exists(destination))
                continue;
            QFile source(sample.filePath());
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
