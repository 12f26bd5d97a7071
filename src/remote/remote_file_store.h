#pragma once

#include "remote/cloud_file.h"
#include "remote/remote_connection.h"
#include "shell/app_config.h"
#include "shell/user_dialogs.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One stored file of the list.
struct CloudFileEntry {
    int id = 0;
    QString caption; // the file-name part of FILENAME
    QString fileName;
    QString stand;
    QString typ;
    QString userId;
    CloudFileGroup group = CloudFileGroup::Unknown;
};

// The remote file store of the project window ("Cloud Files"): the stored project, enclosure
// and crossover files of the listed user IDs. Every operation checks the guard first: with
// `CloudSync` 0 it shows "Cloud service disabled in setup." and does nothing; while
// `InternetAvailable` is false it does nothing at all. Failures show their error box and leave
// the store usable.
class RemoteFileStore {
public:
    RemoteFileStore(const AppConfig& config, RemoteConnectionValues remote, UserDialogs& dialogs);

    // Whether the operations may run (the guard, with its message).
    bool available();

    // "Select * from files " + user-ID condition. nullopt when refused by the guard or failed
    // ("Can not read cloud files!"). The window rebuilds its list only for a result with at least
    // one entry.
    std::optional<std::vector<CloudFileEntry>> CloudFilesViewAll();

    // The guard and the list limit of an upload, with their messages.
    bool uploadAllowed(int listedEntries);
    // "Upload": refused when the list holds cloudFileListLimit entries or more, then asks for the
    // file; returns true when a file was stored.
    bool spCloudFileUploadClick(int listedEntries);
    // The upload of a chosen file, without the dialog: read, check, insert.
    bool uploadFile(const QString& path);

    // "Download" of the record number: asks where to write it (in the directory of its type),
    // then writes its lines. true when a file was written.
    bool CloudFileDownload(const QString& recordId);
    // The stored file of a record number; nullopt, after "File not found for download!", when
    // there is none.
    std::optional<tCloudFile> fetchFile(const QString& recordId);

    // "Delete": removes the record of this number at once, without a question.
    bool CloudFileDelete(const QString& recordId);

    // Where the save dialog opens for a stored type.
    QString downloadDirectory(const QString& typ) const;

    // The upload time written into `Stand`; the current time unless set (tests).
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

private:
    const AppConfig& m_config;
    RemoteConnectionValues m_remote;
    UserDialogs& m_dialogs;
    std::function<QDateTime()> m_now;
};
