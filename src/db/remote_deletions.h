#pragma once

#include <QString>
#include <QStringList>

// Deletions that the driver and article databases pass on to the remote database when the user
// renames or deletes own records locally. The remote synchronisation implements it; without a
// remote database (no connection configured, or switched off for the run) the databases use
// NoRemoteDeletions. Names are always bound as parameters by the implementation.
class RemoteDeletions {
public:
    virtual ~RemoteDeletions() = default;
    // Deletes the drivers of these names that belong to the user-ID slots of the configuration
    // ("Delete from speaker " + user-ID condition + " and (`bez` = ...) or ..."). false when the
    // remote database could not be reached; the implementation has then reported it.
    virtual bool deleteDrivers(const QStringList& names) = 0;
    // The same for articles by order code ("Delete from article " + user-ID condition + ...).
    virtual bool deleteArticles(const QStringList& orderIds) = 0;
};

// No remote database: every deletion succeeds without doing anything.
class NoRemoteDeletions : public RemoteDeletions {
public:
    bool deleteDrivers(const QStringList&) override { return true; }
    bool deleteArticles(const QStringList&) override { return true; }
};
