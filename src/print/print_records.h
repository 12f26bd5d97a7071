#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The records a module hands to the print services.

// The print selection: what the module offers and what the user chose.
struct TDruck {
    std::array<QString, 3> WahlString; // captions of up to three options (30 characters); empty hides one
    std::uint8_t Wahl = 0;             // result: bit 0, 1, 2 for ticked options 1, 2, 3
    QString Name;                      // author, in and out
    bool boPDFAusgabe = false;
    bool boPDFOptionZeigen = false;
    bool Abbruch = false;     // result: left with "Cancel"
    QString Formcaption;      // dialog caption; empty keeps "Print"
    std::int32_t DrIndex = 0; // printer index in the dialog's list, in and out
    // The file the "PDF file" printer writes, asked for when that printer was chosen.
    QString pdfDatei;
};

// Page geometry in whole millimetres, and the device figures for pictures.
struct Seitenparameter {
    int xstart = 10;
    int ystart = 10;
    int xende = 0;       // printable width - 20
    int yende = 0;       // printable height - 20
    int resolutionX = 0; // printable width and height in device pixels
    int resolutionY = 0;
    int widthMm = 0;
    int heightMm = 0;
    double pixelsPerMmX = 0;
    double pixelsPerMmY = 0;
};

// The content of the page legend.
struct TLegendeText {
    QString Info;                // page title: report name + ": " + file name
    QString Name;                // author
    QString Seitenname;          // module name, e.g. Module "X-Over"
    std::int32_t dateiDatum = 0; // file time in the packed DOS date-time form; 0 or less: none
    QString PrgName = QStringLiteral("Corvana");
    QString PrgUnterTitel = QStringLiteral("www.veltro-engineering.de");
    QString Dateiname; // the file name shortened for display (legendFileName)
    bool pdfAusgabe = false;
};

// A table to print; row 0 is the header. Only the first 16 columns and 256 rows are printed.
struct TGridPrint {
    const QList<QStringList>* Grid = nullptr;
    std::array<std::uint8_t, 16> ColWidth = {}; // characters
    QString FontName = QStringLiteral("Courier New");
    std::uint8_t FontSize = 3; // mm
    std::uint16_t RowsPerPage = 22;
};

inline constexpr int maxPrintedGridRows = 256;
inline constexpr int maxPrintedGridColumns = 16;

// The packed DOS date-time of a file time (date in the high word, time in the low word), and back;
// an invalid or unrepresentable value gives 0 / an invalid date.
std::int32_t packedFileDate(const QDateTime& time);
QDate dateOfPackedFileDate(std::int32_t packed);
// The file name as the legend shows it: shortened for display to 30 characters.
QString legendFileName(const QString& path);
// A date as the legend writes it: "2026, 03. Mar" (short month name in the user's language).
QString legendDateText(const QDate& date);
