#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct AppConfig;
class UserDialogs;

// A database window as the settings dialog reaches it (the driver and the article database).
class DatabaseWindowLink {
public:
    virtual ~DatabaseWindowLink() = default;
    // Opens the file as the window's database at once; true when it opened.
    virtual bool SetDataBaseFile(const QString& fileName) = 0;
    // Enables or disables the window's cloud synchronisation (acSyncCloud).
    virtual void setCloudSyncEnabled(bool enabled) = 0;
    // Shows every record (the driver database's "All" view, ZeigeAlleArtikel).
    virtual void showAll() = 0;
};

// Where the settings dialog's choices take effect beyond the configuration.
struct SetupLinks {
    DatabaseWindowLink* driverDatabase = nullptr;
    DatabaseWindowLink* articleDatabase = nullptr;
    // Replaces the key suffix of the driver-file cipher; false when that failed.
    std::function<bool(const QString& suffix)> setKeySuffix;
    // The suffix of the first import source (the program's own driver files).
    QString standardKeySuffix;
};

enum class SetupDirectory { Crossover, Enclosure, Pdf, Project };
enum class SetupDatabase { Driver, Article };

// The texts of the fields that only take effect with "Ok".
struct SetupFields {
    QString inductorThreshold;  // mH
    QString capacitorThreshold; // µF
    QString currency;
    bool cloudSync = true;
};

// The rules of the settings dialog, without widgets. Directory and file choices change the
// configuration at once; thresholds, cloud switch and currency change it only in accept().
class SetupRules {
public:
    SetupRules(AppConfig& config, UserDialogs& dialogs, SetupLinks links);
    void setLinks(SetupLinks links) { m_links = std::move(links); }

    // Opening the dialog: slot 0 becomes "0", slot 1 the own user ID; the user-ID list is refilled
    // from slots 1..9 with its first item chosen. Returns the texts of the "Ok" fields.
    SetupFields activate();

    QString directory(SetupDirectory which) const;
    QString databaseFile(SetupDatabase which) const;
    QString measurementProgram() const;

    // The "..." buttons. Cancelled pickers change nothing.
    void chooseDirectory(SetupDirectory which);
    void chooseDatabase(SetupDatabase which);
    void chooseMeasurementProgram();

    // The user-ID list: item 0 is slot 1 (the own ID), items 1..8 are slots 2..9.
    const QStringList& userIds() const { return m_userIds; }
    int importSource() const { return m_importSource; }
    bool clearButtonVisible() const { return m_importSource > 0; }
    // The key suffix the chosen import source gave the driver-file cipher.
    QString keySuffix() const { return m_keySuffix; }

    void selectImportSource(int index);
    void addUserId();
    void clearUserId();

    // "Ok": false (with the message shown) when a threshold is no number; nothing is changed
    // then and the dialog stays open.
    bool accept(const SetupFields& fields);

    // The key suffix of a user-ID item: the second "|"-separated field, empty without "|".
    static QString keySuffixOf(const QString& item);

private:
    QString& directoryValue(SetupDirectory which) const;
    QString& databaseValue(SetupDatabase which) const;
    bool isCurrentDriverDatabase(const QString& file) const;
    QString notFoundName(const QString& file) const;

    AppConfig& m_config;
    UserDialogs& m_dialogs;
    SetupLinks m_links;
    QStringList m_userIds;
    int m_importSource = 0;
    QString m_keySuffix;
};
