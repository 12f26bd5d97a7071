#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>
#include <vector>

class DiagramModel;
class UserDialogs;
struct tdata;

// Curves as text files: FRD (frequency, dB, phase), ZMA (frequency, ohm, phase) and CSV.
//
// Reading accepts what measurement and simulation programs export: comment lines starting with
// *, #, ;, ' or "; any header of text lines before the first line of numbers; blank lines;
// fields separated by blanks, tabs, commas or semicolons; a decimal comma or point (through
// the user's locale, then German, then US conventions); lines of two columns (no phase) and
// lines with more columns than three (the extra ones are ignored). Frequencies must be at
// least 0 and strictly increasing. Once the numbers have begun, a line that is not numbers is
// an error, so a damaged file is never taken for a shorter one.
//
// Writing uses a decimal point whatever the locale, as the other programs that read these
// files expect, CR LF line ends, and always goes through a temporary file.

struct CurveData {
    std::vector<double> x;     // frequency in Hz, strictly increasing
    std::vector<double> y;     // dB (FRD) or ohm (ZMA)
    std::vector<double> phase; // degrees; empty unless every line of numbers had a third column

    bool hasPhase() const { return !phase.empty(); }
    std::size_t size() const { return x.size(); }
};

enum class CurveFileKind { Frd, Zma, Csv };

// By extension, without case: .zma is Zma, .csv is Csv, everything else (.frd, .txt) Frd.
CurveFileKind curveFileKindOf(const QString& path);

// Where and why a text is not a curve. `line` counts from 1; 0 means the file as a whole.
struct CurveParseError {
    int line = 0;
    QString reason; // in the user's language, without the file name
};

// Parses the bytes of a curve file (UTF-8, Latin-1 or UTF-16 with a byte-order mark; any line
// ends). On bad input gives nullopt and fills *error when given.
std::optional<CurveData> parseCurveText(const QByteArray& bytes, CurveParseError* error = nullptr);

// Reads a curve file. A missing file, an unreadable one or bad content is reported with the
// error box, naming the file and the line, and gives nullopt.
std::optional<CurveData> readCurveFile(const QString& path, UserDialogs& dialogs);

// The text of a curve file. FRD and ZMA start with `*` comment lines (the title, when given,
// and the column names); CSV has the one header line "f_hz,<yName>[,phase_deg]". The phase
// column is written only when the curve has one.
QByteArray curveFileText(const CurveData& curve, CurveFileKind kind, const QString& title = QString(),
                         const QString& yName = QStringLiteral("db"));

// Writes a curve file atomically; a failure is reported with the error box naming the file, and
// the previous file stays as it was. False when it failed.
bool writeCurveFile(const QString& path, const CurveData& curve, CurveFileKind kind, UserDialogs& dialogs,
                    const QString& title = QString(), const QString& yName = QStringLiteral("db"));

// The points of a channel as a curve; `phase`, when not empty, holds the phases point by point
// like the channel (for instance one channel of the crossover's phase store).
CurveData curveFromChannel(const tdata& channel, std::span<const float> phase = {});

// Reads a curve file into channel 1..6 as every writer fills a channel: points, count, the
// file's base name as the channel name, the channel made current, then StdDaten. A file of
// more points than a channel holds is refused with a message. On any failure the diagram is
// unchanged. The phase column, when the file has one, is returned in *phase (else cleared) so
// a caller can keep it beside the channel.
bool importCurveIntoChannel(DiagramModel& diagram, int channel, const QString& path, UserDialogs& dialogs,
                            std::vector<double>* phase = nullptr);

// Writes channel 1..6 to a file of the kind the extension names; `phase` as for
// curveFromChannel. An empty channel is refused with a message.
bool exportChannel(const DiagramModel& diagram, int channel, const QString& path, UserDialogs& dialogs,
                   std::span<const float> phase = {});
