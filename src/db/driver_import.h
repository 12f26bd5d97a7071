#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class UserDialogs;

// Drivers taken over from single-driver files of other programs: enciphered ".spk" files of the
// previous product generation, SpeakerSIM ".sdrv" and WinISD ".wdr" files. Parsing is separate
// from storing: the parsers give an ImportedDriver, and importDriverFiles hands each one to a
// DriverImportTarget (the driver database) that fills its value editor and inserts the record.

enum class DriverImportFormat { Spk, SpeakerSim, WinIsd };

// The texts a file gives for the columns of the driver table, named as the columns. A column
// the file does not provide is nullopt and keeps what the value editor held; an empty text
// empties the row.
struct ImportedDriver {
    // SpeakerSIM and WinISD start from an emptied value editor (shape ROUND), as "New" leaves it.
    bool startsFromEmptyEditor = false;

    std::optional<QString> KAT, BEZ, FIRMA, Preis1, ArtikelNr1, WWW, PDF, Bemerkung;
    std::optional<QString> SPL, fms, Vas, qts, qms, qes, RMS, Cms, MMS, Bl, Nref, EBP, Sd;
    std::optional<QString> Imp, Zres, Re, LE, BELSINUS, BELMUSIK;
    std::optional<QString> Spalthoehe, XMS, SCHWINGHOE;
    std::optional<QString> einbautief, KORBFORM, aussenmm, aussenmm2, einbaumm, schwingmm;

    QString name() const { return BEZ.value_or(QString()); }
};

// Where imported drivers go; the driver database implements it.
class DriverImportTarget {
public:
    virtual ~DriverImportTarget() = default;
    // Whether a driver of this name exists (the trash searched too when includeTrash is set).
    virtual bool hasDriver(const QString& name, bool includeTrash) = 0;
    // Writes the driver into the value editor and inserts it, owned by the user; false when
    // filling or inserting failed (the target has then stored nothing).
    virtual bool insertDriver(const ImportedDriver& driver) = 0;
    // Why the last insert failed when the database refused it: its own message, or an empty text
    // when the target has reported it already; nullopt when the values were at fault.
    virtual std::optional<QString> lastWriteError() const { return std::nullopt; }
};

// The file dialog of each format: caption and filter.
QString driverImportCaption(DriverImportFormat format);
QString driverImportFilter(DriverImportFormat format);

// Parses one file; every failure is reported through dialogs and gives nullopt. ".spk" files of
// 10000 bytes or more give nullopt without a message.
std::optional<ImportedDriver> importDriverFile(const QString& path, DriverImportFormat format,
                                               UserDialogs& dialogs);

// The whole import of the chosen files, one after the other: a file that cannot be parsed, a
// name already present or a failed insert is reported and the next file follows. Returns the
// name of the last driver inserted (empty when none), to which the caller moves the editor.
QString importDriverFiles(const QStringList& paths, DriverImportFormat format, UserDialogs& dialogs,
                          DriverImportTarget& target);

// ----- pieces, open for tests and for writing ".spk" files -----

// RC4 over data with the given key bytes (key schedule and output generator, indices from 0);
// enciphering and deciphering are the same operation.
QByteArray rc4(const QByteArray& key, const QByteArray& data);

// The ".spk" key: the fixed part followed by the suffix, as the first n bytes of its UTF-16
// little-endian storage, n being its length in characters.
inline constexpr const char* spkKeyFixedPart = "CorvanaDriverExchangeKey1"; // 25 characters
inline constexpr const char* spkKeyDefaultSuffix = "Corvana-Standard";      // 16 characters
QByteArray spkKeyBytes(const QString& suffix);
// The suffix in use; the settings dialog changes it when the user picks another import source.
// Only the first 41 key bytes (20.5 characters) count, so a suffix after the 25 fixed characters
// changes the key through its length alone.
QString spkKeySuffix();
void setSpkKeySuffix(const QString& suffix);

// ".spk" record layout.
inline constexpr int spkRecordSize = 8746;
inline constexpr int spkFieldSize = 201;
inline constexpr int spkFieldCount = 36;
inline constexpr int spkMarkerOffset = 8645;
inline constexpr int spkMaxFileSize = 10000;
inline constexpr const char* spkMarker = "Veltro";

// The plain (deciphered) record of the given 36 field texts with the validity marker; fields
// longer than 200 bytes are cut. Used by tests and by whoever writes such files.
QByteArray spkPlainRecord(const QStringList& fields, const QString& marker = QString::fromLatin1(spkMarker));
