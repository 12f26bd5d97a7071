/*
 * Lists, uploads, downloads and deletes the files kept in the remote files table for the project
 * window. Every public operation except fetchFile and downloadDirectory passes through available()
 * first, then opens its own short-lived RemoteSession, which closes on return. An upload stores
 * the file's content, type and note together with its absolute path, the user ID, and a
 * locale-formatted time from the replaceable clock. A download fetches a record by ID and writes
 * it where the user chooses, proposing the stored path or the directory of its type.
 */
#include "remote/remote_file_store.h"

#include "db/sql_statement.h"
#include "db/user_id_slots.h"
#include "remote/remote_texts.h"
#include "shell/text_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The upload time as text in the user's locale: its short date and the time with seconds.
QString localeDateTimeText(const QDateTime& time)
{
    // The default QLocale is used, so the `Stand` text depends on the machine's locale settings;
    // only the time part has a fixed format.
    const QLocale locale;
    return locale.toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(time.time(), QStringLiteral("HH:mm:ss"));
}

} // namespace

RemoteFileStore::RemoteFileStore(const AppConfig& config, RemoteConnectionValues remote, UserDialogs& dialogs)
    : m_config(config), m_remote(std::move(remote)), m_dialogs(dialogs),
      m_now([] { return QDateTime::currentDateTime(); })
{
}

bool RemoteFileStore::available()
{
    // CloudSync 0 shows a message, while missing internet access returns false without one.
    if (m_config.system.CloudSync == 0) {
        m_dialogs.information(GetText(texts::CloudServiceDisabled));
        return false;
    }
    return m_config.InternetAvailable;
}

std::optional<std::vector<CloudFileEntry>> RemoteFileStore::CloudFilesViewAll()
{
    if (!available())
        return std::nullopt;
    RemoteSession session(m_remote);
    std::vector<CloudFileEntry> entries;
    // A failed open ends in the same "cannot read" message as a failed query.
    bool ok = session.open();
    if (ok) {
        SqlStatement sql(QStringLiteral("Select * from files "));
        sql.add(userIdCondition(userIdSlots(m_config)));
        QSqlQuery query(session.database());
        // Rows are read once in order, so the driver need not keep earlier rows.
        query.setForwardOnly(true);
        ok = prepareStatement(query, sql) && query.exec();
        while (ok && query.next()) {
            const QSqlRecord r = query.record();
            CloudFileEntry entry;
            entry.id = r.value(QStringLiteral("ID")).toInt();
            entry.fileName = r.value(QStringLiteral("FILENAME")).toString();
            entry.caption = cloudFileNamePart(entry.fileName);
            entry.stand = r.value(QStringLiteral("Stand")).toString();
            entry.typ = r.value(QStringLiteral("TYP")).toString();
            entry.userId = r.value(QStringLiteral("UserId")).toString();
            entry.group = cloudFileGroup(entry.typ);
            entries.push_back(entry);
        }
        // next() also returns false on an error partway through the rows; lastError tells that
        // apart from the normal end, and a partial list is then discarded.
        ok = ok && !query.lastError().isValid();
    }
    if (!ok) {
        ShowErrorBox(m_dialogs, GetText(texts::CloudFilesUnreadable));
        return std::nullopt;
    }
    return entries;
}

bool RemoteFileStore::uploadAllowed(int listedEntries)
{
    if (!available())
        return false;
    // listedEntries is the count the caller passes; the table is not queried again. Example: with
    // cloudFileListLimit entries listed, the upload is refused.
    if (listedEntries >= cloudFileListLimit) {
        ShowErrorBox(m_dialogs, GetText(texts::CloudFilesLimit));
        return false;
    }
    return true;
}

bool RemoteFileStore::spCloudFileUploadClick(int listedEntries)
{
    if (!uploadAllowed(listedEntries))
        return false;
    const std::optional<QString> path = m_dialogs.openFileName(
        QString(), m_config.projekt.Pfad,
        QStringLiteral(
            "Enclosure / Gehäuse (*.geh);;X-Over / Frequenzweiche (*.fwd);;Project / Projekt (*.pr)"));
    // A cancelled dialog returns false without a message.
    if (!path)
        return false;
    return uploadFile(*path);
}

bool RemoteFileStore::uploadFile(const QString& path)
{
    if (!available())
        return false;
    tCloudFile file;
    if (!readCloudFile(path, file)) {
        ShowErrorBox(m_dialogs, GetText(texts::CloudUploadError));
        return false;
    }
    // A file that can be read but has no content gets its own message, distinct from a read error.
    if (file.stdata.isEmpty()) {
        ShowErrorBox(m_dialogs, GetText(texts::CloudUploadInvalid));
        return false;
    }
    RemoteSession session(m_remote);
    bool ok = session.open();
    if (ok) {
        QSqlQuery query(session.database());
        // Values are bound even when prepare failed; ok carries the failure, so exec is not run.
        ok = query.prepare(
            QStringLiteral("INSERT INTO files (DATEN, TYP, NOTE, Stand, UserId, FILENAME  ) VALUES "
                           "(:DATEN, :TYP, :NOTE, :Stand, :UserId, :FILENAME  );"));
        query.bindValue(QStringLiteral(":DATEN"), file.stdata);
        query.bindValue(QStringLiteral(":TYP"), file.Typ);
        query.bindValue(QStringLiteral(":NOTE"), file.note);
        query.bindValue(QStringLiteral(":Stand"), localeDateTimeText(m_now()));
        query.bindValue(QStringLiteral(":UserId"), m_config.system.UserId);
        // The absolute path is stored so that a download can propose the same location.
        query.bindValue(QStringLiteral(":FILENAME"), QFileInfo(path).absoluteFilePath());
        ok = ok && query.exec();
    }
    if (!ok) {
        ShowErrorBox(m_dialogs, GetText(texts::CloudUploadError));
        return false;
    }
    return true;
}

std::optional<tCloudFile> RemoteFileStore::fetchFile(const QString& recordId)
{
    // No guard here; CloudFileDownload has already passed available() before calling this.
    RemoteSession session(m_remote);
    std::optional<tCloudFile> file;
    if (session.open()) {
        QSqlQuery query(session.database());
        if (query.prepare(QStringLiteral("Select * from files where ID = :ID;"))) {
            query.bindValue(QStringLiteral(":ID"), recordId);
            // A missing row and any session, prepare or query failure all end in the same
            // not-found message.
            if (query.exec() && query.next()) {
                file = tCloudFile{};
                file->stdata = query.value(QStringLiteral("DATEN")).toString();
                file->dateiname = query.value(QStringLiteral("FILENAME")).toString();
                file->Typ = query.value(QStringLiteral("TYP")).toString();
            }
        }
    }
    if (!file)
        ShowErrorBox(m_dialogs, GetText(texts::CloudFileNotFound));
    return file;
}

QString RemoteFileStore::downloadDirectory(const QString& typ) const
{
    // Compared after folding to upper case, so ".geh" and ".Geh" both match; any other type,
    // including an empty one, falls back to the project directory.
    const QString folded = FoldUmlautsUpper(typ);
    if (folded == QLatin1String(".GEH"))
        return m_config.gehaeuse.Pfad;
    if (folded == QLatin1String(".FWD"))
        return m_config.fwEditor.Pfad;
    return m_config.projekt.Pfad;
}

bool RemoteFileStore::CloudFileDownload(const QString& recordId)
{
    if (!available())
        return false;
    // An empty ID or "0" ends quietly, without connecting.
    if (recordId.isEmpty() || recordId == QLatin1String("0"))
        return false;
    const std::optional<tCloudFile> file = fetchFile(recordId);
    if (!file)
        return false;
    // The path of the upload is proposed where its folder exists here too; elsewhere the file
    // name in the directory of its type.
    QString proposal =
        QDir::fromNativeSeparators(QString(file->dateiname).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // Example: a stored "C:\Boxes\a.geh" becomes "C:/Boxes/a.geh"; where that is relative or its
    // folder is missing, the proposal is the file-name part in the enclosure directory.
    if (!QFileInfo(proposal).absoluteDir().exists() || QFileInfo(proposal).isRelative())
        proposal = QDir(downloadDirectory(file->Typ)).filePath(cloudFileNamePart(file->dateiname));
    const std::optional<QString> target =
        m_dialogs.saveFileName(recordId, proposal, QStringLiteral("(*") + file->Typ + QLatin1Char(')'));
    if (!target)
        return false;
    QString error;
    // writeCloudFile supplies its own error text, which is shown as it is.
    if (!writeCloudFile(*target, file->stdata, &error)) {
        ShowErrorBox(m_dialogs, error);
        return false;
    }
    return true;
}

bool RemoteFileStore::CloudFileDelete(const QString& recordId)
{
    if (!available())
        return false;
    if (recordId.isEmpty() || recordId == QLatin1String("0"))
        return false;
    RemoteSession session(m_remote);
    bool ok = session.open();
    if (ok) {
        QSqlQuery query(session.database());
        // A DELETE that matches no row still executes successfully, so an unknown ID also returns
        // true.
        ok = query.prepare(QStringLiteral("Delete from files where ID = :ID;"));
        query.bindValue(QStringLiteral(":ID"), recordId);
        ok = ok && query.exec();
    }
    if (!ok) {
        ShowErrorBox(m_dialogs, GetText(texts::CloudFileNotDeleted));
        return false;
    }
    return true;
}
