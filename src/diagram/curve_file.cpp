/*
 * Moves curves between text files and diagram channels. Reading decodes the bytes by their
 * byte-order mark and cuts the text into lines. Each line goes through LineParser::take, which
 * skips comments and headers, splits the line into fields, checks the ranges and the increasing
 * frequency, and collects x, y and phase. The first bad line stops the reading and its line number
 * is reported. Writing builds the header and the number text in curveFileText and saves through an
 * atomic write. importCurveIntoChannel and exportChannel connect these functions to channels 1..6
 * and report failures through UserDialogs.
 */
#include "diagram/curve_file.h"

#include "diagram/diagram_language.h"
#include "diagram/diagram_model.h"
#include "shell/atomic_file.h"
#include "shell/input_file.h"
#include "shell/input_texts.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <functional>

namespace {

// Far beyond any level, impedance or phase, and still well inside a single float, so whatever a
// file holds can be stored in a channel.
constexpr double kLargestValue = 1e30;
// A curve file of a measurement program is a few megabytes at most; this guards the memory
// against a wrong file chosen by mistake.
constexpr qint64 kLargestFile = inputLimits::curveFile;
// Measurements end far below 10 MHz; levels (dB), impedances (ohm) and phases (degrees) of real
// files stay far inside a million. Beyond these a file is refused as damaged.
constexpr double kHighestFrequency = 1e7;
// This limit applies to the y value and to the phase, and it is checked only after the 1e30 guard
// has passed.
constexpr double kLargestLevel = 1e6;
// Files larger than 4 MiB get a progress text in readCurveFile while they are parsed.
constexpr qint64 kLargeFile = 4LL * 1024 * 1024;

// Only the first character of the trimmed line is tested, so a comment sign in the middle of a
// line does not make it a comment.
bool isCommentStart(QChar c)
{
    return c == QLatin1Char('*') || c == QLatin1Char('#') || c == QLatin1Char(';') ||
           c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// With a byte-order mark FF FE the rest is read as UTF-16 directly, while FE FF has each byte pair
// swapped first. In both cases a trailing odd byte is dropped by the division by 2.
QString decodeText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                  (bytes.size() - 2) / 2);
    if (bytes.startsWith("\xFE\xFF")) {
        QByteArray swapped = bytes.mid(2);
        for (qsizetype i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(swapped.constData()), swapped.size() / 2);
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Only the numbers matter and they are ASCII; header text in another code page may come out
    // garbled, which does no harm.
    return QString::fromUtf8(bytes);
}

// The fields of a line of numbers. A semicolon separates fields whenever there is one (and a comma
// is then a decimal comma); otherwise blanks and tabs do, with commas beside them dropped
// ("20, 85.3, -12"); a line without blanks is split at its commas ("20,85.3,-12").
QStringList splitFields(const QString& line)
{
    // Example: "1,5;2,5;" gives the fields "1,5" and "2,5", because the trailing empty field is
    // removed and the decimal comma is left to parseNumberText.
    QStringList fields;
    if (line.contains(QLatin1Char(';'))) {
        fields = line.split(QLatin1Char(';'));
        for (QString& f : fields)
            f = f.trimmed();
        while (!fields.isEmpty() && fields.last().isEmpty())
            fields.removeLast();
        return fields;
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = line.split(blanks, Qt::SkipEmptyParts);
    // A line without blanks is split at its commas, so "20,85.3,-12" gives three fields. A bare
    // "20" stays a single field and therefore has no y.
    if (words.size() == 1)
        return words[0].split(QLatin1Char(','));
    // Example: "20, 85.3, -12" has the words "20,", "85.3," and "-12", and stripping the commas
    // leaves 20, 85.3 and -12.
    for (QString w : words) {
        while (w.startsWith(QLatin1Char(',')))
            w.remove(0, 1);
        while (w.endsWith(QLatin1Char(',')))
            w.chop(1);
        if (!w.isEmpty())
            fields << w;
    }
    return fields;
}

// A missing field gives nullopt; this is how a two-column line ends up without a phase.
std::optional<double> fieldNumber(const QStringList& fields, int index)
{
    if (index >= fields.size())
        return std::nullopt;
    return parseNumberText(fields[index]);
}

QString numberText(double value)
{
    // Values that came from a channel are single floats: write them as the float reads, "85.3"
    // and not "85.30000305175781".
    char buffer[400];
    const float single = static_cast<float>(value);
    const auto result = static_cast<double>(single) == value
                            ? std::to_chars(buffer, buffer + sizeof buffer, single, std::chars_format::fixed)
                            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Long lines are cut to 40 characters plus "..." so an error message stays short.
QString shownText(const QString& line)
{
    return line.size() > 40 ? line.left(40) + QStringLiteral("...") : line;
}

QString displayName(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// started turns true at the first line holding both an x and a y number. everyLineHasPhase turns
// false at the first such line without a third number. The phases are collected apart from the
// curve and moved into it only at the end.
struct LineParser {
    CurveData curve;
    bool started = false;
    bool everyLineHasPhase = true;
    std::vector<double> phase;

    // Empty when the line was taken (or skipped); else the reason it is bad.
    QString take(const QString& raw);
};

QString LineParser::take(const QString& raw)
{
    const QString line = raw.trimmed();
    if (line.isEmpty() || isCommentStart(line[0]))
        return QString();
    const QStringList fields = splitFields(line);
    const auto x = fieldNumber(fields, 0);
    const auto y = fieldNumber(fields, 1);
    if (!x || !y) {
        // Text before the first line of numbers is a header; once the numbers have begun it is
        // damage.
        if (!started)
            return QString();
        return englishOrGerman("expected a frequency and a value, found \"%1\"",
                               "Frequenz und Wert erwartet, gefunden: \"%1\"")
            .arg(shownText(line));
    }
    started = true;
    const auto p = fieldNumber(fields, 2);
    // Any of x, y or the phase beyond 1e30 is refused before the narrower checks below. The phase
    // is tested only when the line has one.
    for (const std::optional<double>& v : {x, y, p}) {
        if (v && std::fabs(*v) > kLargestValue)
            return englishOrGerman("the number %1 is out of range",
                                   "die Zahl %1 liegt außerhalb des Bereichs")
                .arg(*v);
    }
    // A frequency of exactly 0 is accepted; only values below it are refused.
    if (*x < 0)
        return englishOrGerman("negative frequency %1 Hz", "negative Frequenz %1 Hz").arg(*x);
    // Far outside what any measurement holds: such a file is damaged, and its numbers would
    // overflow the calculations made with them.
    if (*x > kHighestFrequency)
        return GetText(texts::InputCurveFrequencyRange).arg(*x).arg(kHighestFrequency);
    for (const std::optional<double>& v : {y, p}) {
        if (v && std::fabs(*v) > kLargestLevel)
            return GetText(texts::InputCurveValueRange).arg(*v).arg(kLargestLevel);
    }
    // An equal frequency is refused as well: 100 Hz after 100 Hz is an error, which keeps x
    // strictly increasing.
    if (!curve.x.empty() && *x <= curve.x.back()) {
        return englishOrGerman("the frequency %1 Hz is not above the frequency before it (%2 Hz)",
                               "die Frequenz %1 Hz liegt nicht über der vorigen (%2 Hz)")
            .arg(*x)
            .arg(curve.x.back());
    }
    curve.x.push_back(*x);
    curve.y.push_back(*y);
    // A line without a phase is still taken; the phase list then falls behind and is dropped at
    // the end.
    if (p)
        phase.push_back(*p);
    else
        everyLineHasPhase = false;
    return QString();
}

// A line of 0 means a fault of the file as a whole, such as having no points, so the message names
// no line.
QString messageFor(const QString& path, const CurveParseError& e)
{
    if (e.line == 0)
        return QStringLiteral("%1: %2").arg(displayName(path), e.reason);
    return englishOrGerman("%1, line %2: %3", "%1, Zeile %2: %3")
        .arg(displayName(path))
        .arg(e.line)
        .arg(e.reason);
}

} // namespace

// Example: "curve.ZMA" gives Zma, while a path with no suffix or with ".txt" gives Frd.
CurveFileKind curveFileKindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("zma"))
        return CurveFileKind::Zma;
    if (suffix == QLatin1String("csv"))
        return CurveFileKind::Csv;
    return CurveFileKind::Frd;
}

namespace {

std::optional<CurveData> parseLines(const QByteArray& bytes, CurveParseError* error,
                                    const std::function<void()>& everyFewLines)
{
    const QString text = decodeText(bytes);
    LineParser parser;
    int lineNumber = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        ++lineNumber;
        if (everyFewLines && lineNumber % 8192 == 0)
            everyFewLines();
        const QString reason = parser.take(text.mid(start, end - start));
        if (!reason.isEmpty()) {
            if (error)
                *error = {lineNumber, reason};
            return std::nullopt;
        }
        // CR LF, LF and a lone CR each end one line.
        if (end < text.size() && text[end] == QLatin1Char('\r') && end + 1 < text.size() &&
            text[end + 1] == QLatin1Char('\n'))
            ++end;
        // The terminator is skipped here, so a text ending in a line break yields no extra empty
        // line.
        start = end + 1;
    }
    // A file of nothing but headers and comments ends here with a fault of the whole file.
    if (parser.curve.x.empty()) {
        if (error)
            *error = {0, englishOrGerman("no frequency points found", "keine Frequenzpunkte gefunden")};
        return std::nullopt;
    }
    // The phase is kept only when every line of numbers had one; otherwise the curve has none at
    // all.
    if (parser.everyLineHasPhase)
        parser.curve.phase = std::move(parser.phase);
    return std::move(parser.curve);
}

} // namespace

// No callback is passed, so parsing runs without yielding to the event loop.
std::optional<CurveData> parseCurveText(const QByteArray& bytes, CurveParseError* error)
{
    return parseLines(bytes, error, {});
}

// The file is checked before it is read; a problem found there is shown as it is and nothing more
// is read.
std::optional<CurveData> readCurveFile(const QString& path, UserDialogs& dialogs)
{
    // Only a regular file is opened: a device or a FIFO would never end.
    if (const QString problem = inputFileProblem(path, kLargestFile); !problem.isEmpty()) {
        dialogs.showErrorBox(problem);
        return std::nullopt;
    }
    InputFileRead read = readInputFile(path, kLargestFile);
    if (read.status == InputFileRead::Status::Missing) {
        QFile file(path);
        // The file is opened only to obtain the system's reason for the message; the result of
        // open is not used.
        file.open(QIODevice::ReadOnly);
        dialogs.showErrorBox(englishOrGerman("Cannot read %1: %2", "%1 kann nicht gelesen werden: %2")
                                 .arg(displayName(path), file.errorString()));
        return std::nullopt;
    }
    if (!read.ok()) {
        dialogs.showErrorBox(read.error);
        return std::nullopt;
    }
    // Exports of a million points take a second or more; those show what is going on.
    const bool large = read.bytes.size() > kLargeFile;
    if (large)
        dialogs.progress(englishOrGerman("Reading %1 ...", "Lese %1 ...").arg(displayName(path)));
    CurveParseError error;
    // The callback is passed for files of any size, but it fires only every 8192 lines.
    std::optional<CurveData> curve = parseLines(read.bytes, &error, [&dialogs] { dialogs.processEvents(); });
    // The progress text is cleared whether the parsing succeeded or failed.
    if (large)
        dialogs.progress(QString());
    if (!curve)
        dialogs.showErrorBox(messageFor(path, error));
    return curve;
}

QByteArray curveFileText(const CurveData& curve, CurveFileKind kind, const QString& title,
                         const QString& yName)
{
    // A phase column is written only when it has exactly one value per frequency.
    const bool withPhase = curve.phase.size() == curve.x.size() && curve.hasPhase();
    // CSV fields are separated by a comma and the other kinds by a tab.
    const QLatin1String separator = kind == CurveFileKind::Csv ? QLatin1String(",") : QLatin1String("\t");
    QString text;
    if (kind == CurveFileKind::Csv) {
        text += QStringLiteral("f_hz,") + yName + (withPhase ? QStringLiteral(",phase_deg") : QString()) +
                QStringLiteral("\r\n");
    } else {
        QString oneLineTitle = title;
        // Line breaks in the title are turned into blanks so the title stays a single `*` comment
        // line.
        oneLineTitle.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (!oneLineTitle.isEmpty())
            text += QStringLiteral("* ") + oneLineTitle + QStringLiteral("\r\n");
        text += kind == CurveFileKind::Zma ? QStringLiteral("* Freq(Hz)\tZ(Ohm)")
                                           : QStringLiteral("* Freq(Hz)\tSPL(dB)");
        text += (withPhase ? QStringLiteral("\tPhase(deg)") : QString()) + QStringLiteral("\r\n");
    }
    // Only as many rows as both x and y hold are written. phase[i] stays in range, since withPhase
    // requires its size to match x.
    const std::size_t count = std::min(curve.x.size(), curve.y.size());
    for (std::size_t i = 0; i < count; ++i) {
        text += numberText(curve.x[i]) + separator + numberText(curve.y[i]);
        if (withPhase)
            text += separator + numberText(curve.phase[i]);
        text += QStringLiteral("\r\n");
    }
    // The text is written as UTF-8 without a byte-order mark.
    return text.toUtf8();
}

bool writeCurveFile(const QString& path, const CurveData& curve, CurveFileKind kind, UserDialogs& dialogs,
                    const QString& title, const QString& yName)
{
    const AtomicWriteResult result = writeFileAtomically(path, curveFileText(curve, kind, title, yName));
    if (!result.ok) {
        dialogs.showErrorBox(englishOrGerman("Cannot write %1: %2", "%1 kann nicht geschrieben werden: %2")
                                 .arg(displayName(path), result.error));
    }
    return result.ok;
}

// The count is clamped to the array size. The phase is taken only when it covers every point: a
// channel of 500 points with 400 phases gives a curve without a phase.
CurveData curveFromChannel(const tdata& channel, std::span<const float> phase)
{
    CurveData curve;
    const std::size_t count = std::min<std::size_t>(channel.DATAxCount, maxCurvePoints);
    curve.x.assign(channel.DATAx.begin(), channel.DATAx.begin() + count);
    curve.y.assign(channel.DATAy.begin(), channel.DATAy.begin() + count);
    if (count > 0 && phase.size() >= count)
        curve.phase.assign(phase.begin(), phase.begin() + count);
    return curve;
}

bool importCurveIntoChannel(DiagramModel& diagram, int channel, const QString& path, UserDialogs& dialogs,
                            std::vector<double>* phase)
{
    // A channel outside 1..6 is refused silently, before the file is read.
    if (channel < DiagramModel::firstUserChannel || channel > DiagramModel::lastUserChannel)
        return false;
    std::optional<CurveData> curve = readCurveFile(path, dialogs);
    if (!curve)
        return false;
    // The size is checked before the channel is touched, so a refused file leaves the diagram as
    // it was.
    if (curve->size() > static_cast<std::size_t>(maxCurvePoints)) {
        dialogs.showErrorBox(englishOrGerman("%1 holds %2 points; a channel holds at most %3.",
                                             "%1 enthält %2 Punkte; ein Kanal fasst höchstens %3.")
                                 .arg(displayName(path))
                                 .arg(curve->size())
                                 .arg(maxCurvePoints));
        return false;
    }
    tdata& c = diagram.channel(channel);
    // The points are narrowed to float; the parser's limits of 1e7 Hz and 1e6 fit easily.
    for (std::size_t i = 0; i < curve->size(); ++i) {
        c.DATAx[i] = static_cast<float>(curve->x[i]);
        c.DATAy[i] = static_cast<float>(curve->y[i]);
    }
    c.DATAxCount = static_cast<std::uint32_t>(curve->size());
    // completeBaseName drops only the last suffix, so "a.b.frd" names the channel "a.b".
    // setShortText then cuts the name to 100 characters.
    c.setShortText(QFileInfo(path).completeBaseName());
    // When the file has no phase column, the moved vector is empty, so *phase is cleared.
    if (phase)
        *phase = std::move(curve->phase);
    diagram.xykanal = static_cast<std::uint8_t>(channel);
    diagram.StdDaten();
    return true;
}

bool exportChannel(const DiagramModel& diagram, int channel, const QString& path, UserDialogs& dialogs,
                   std::span<const float> phase)
{
    if (channel < DiagramModel::firstUserChannel || channel > DiagramModel::lastUserChannel)
        return false;
    // The empty check reads the stored count, not the clamped count, before the file name is
    // looked at.
    const tdata& c = diagram.Data[channel];
    if (c.DATAxCount == 0) {
        dialogs.showErrorBox(englishOrGerman("Channel %1 is empty, there is nothing to export.",
                                             "Kanal %1 ist leer, es gibt nichts zu exportieren.")
                                 .arg(channel));
        return false;
    }
    // The channel name becomes the title of FRD and ZMA files, and "y" names the value column of a
    // CSV header.
    return writeCurveFile(path, curveFromChannel(c, phase), curveFileKindOf(path), dialogs, c.DATASHORTTXT,
                          QStringLiteral("y"));
}
