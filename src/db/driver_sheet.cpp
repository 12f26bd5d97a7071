/*
 * Turns the editor's current record into the styled lines of a printed sheet: a title with the
 * name, general values, the frame section, the Thiele-Small block and the note. Every value is
 * read from an editor row and trimmed. The options only decide whether the price line appears and
 * which currency follows it. The frame lines read the same dimension rows, in the same meaning per
 * shape, that the editor labels.
 */
#include "db/driver_sheet.h"

#include "db/driver_value_editor.h"

namespace {

using Row = DriverValueEditor::Row;

} // namespace

std::vector<DriverSheetLine> driverSheet(const DriverValueEditor& e, const QString& note,
                                         const DriverSheetOptions& options)
{
    using S = DriverSheetLine::Style;
    std::vector<DriverSheetLine> lines;
    auto add = [&lines](S style, const QString& text) { lines.push_back({style, text}); };
    auto v = [&e](int row) { return e.value(row).trimmed(); };

    add(S::Title, QStringLiteral("Driver: ") + v(Row::Name));
    // An empty or exactly "0" peak value prints as "-"; any other text, such as "0,0", prints as
    // it stands, and the rated power gets no such substitution.
    const QString peak = v(Row::MaxPower).isEmpty() || v(Row::MaxPower) == QLatin1String("0")
                             ? QStringLiteral("-")
                             : v(Row::MaxPower);
    add(S::Value, QStringLiteral("Rated power: ") + v(Row::RmsPower) + QStringLiteral(" W") +
                      QStringLiteral("   ") + QStringLiteral("Peak power: ") + peak + QStringLiteral(" W"));
    add(S::Value, QStringLiteral("Impendance: ") + v(Row::Z) + QStringLiteral(" Ohm"));
    add(S::Value, QStringLiteral("SPL: ") + v(Row::Spl) + QStringLiteral(" dB"));
    add(S::Value, QStringLiteral("Type: ") + v(Row::Type));
    if (options.printPrice)
        add(S::Value, QStringLiteral("Price: ") + v(Row::Price) + QLatin1Char(' ') + options.currency);
    add(S::Value, QStringLiteral("Art. Nr: ") + v(Row::ArticleNo));
    add(S::Value, QStringLiteral("Manufacturer: ") + v(Row::Manufacturer));
    add(S::Value, QStringLiteral("PDF: ") + v(Row::Pdf));
    add(S::Value, QStringLiteral("Web: ") + v(Row::Web));

    add(S::Heading, QStringLiteral("Parameter"));
    add(S::Value, QStringLiteral("Shape: ") + v(Row::Shape));
    add(S::Value, QStringLiteral("Depth: ") + v(Row::Depth) + QStringLiteral(" mm"));
    // Round prints Dim1 and Dim2 as diameters; Rectangle and Other take Dim1 and Dim2 as width and
    // height and Dim3 as inner diameter; RectangleRectangle uses all four rows; None prints no
    // dimension line, but the gap and excursion lines follow for every shape.
    switch (e.shape()) {
    case DriverShape::Round:
        add(S::Value, QStringLiteral("Outer \u00d8: ") + v(Row::Dim1) + QStringLiteral(" mm"));
        add(S::Value, QStringLiteral("Inner \u00d8: ") + v(Row::Dim2) + QStringLiteral(" mm"));
        break;
    case DriverShape::Rectangle:
    case DriverShape::Other:
        add(S::Value, QStringLiteral("Dim. WxH: ") + v(Row::Dim1) + QStringLiteral(" x ") + v(Row::Dim2) +
                          QStringLiteral(" mm"));
        add(S::Value, QStringLiteral("Inner \u00d8: ") + v(Row::Dim3) + QStringLiteral(" mm"));
        break;
    case DriverShape::RectangleRectangle:
        add(S::Value, QStringLiteral("Dim. outer WxH: ") + v(Row::Dim1) + QStringLiteral(" x ") +
                          v(Row::Dim2) + QStringLiteral(" mm"));
        add(S::Value, QStringLiteral("Dim. inner WxH: ") + v(Row::Dim3) + QStringLiteral(" x ") +
                          v(Row::Dim4) + QStringLiteral(" mm"));
        break;
    case DriverShape::None:
        break;
    }
    add(S::Value, QStringLiteral("Height of gap: ") + v(Row::GapHeight) + QStringLiteral(" mm"));
    add(S::Value, QStringLiteral("Lin. excursion (\u00b1mm): ") + v(Row::Xlin));
    add(S::Value, QStringLiteral("Max. excursion (\u00b1mm): ") + v(Row::Xmax));

    add(S::Heading, QStringLiteral("T-S"));
    // Each entry is label, editor row and unit; an empty unit adds nothing, so a Qts of "0.38"
    // prints as "Qts  : 0.38".
    const std::pair<const char*, std::pair<int, const char*>> ts[] = {
        {"fs   : ", {Row::Fs, " Hz"}},   {"VAS  : ", {Row::Vas, " Liter"}}, {"Qms  : ", {Row::Qms, ""}},
        {"Qes  : ", {Row::Qes, ""}},     {"Qts  : ", {Row::Qts, ""}},       {"Cms  : ", {Row::Cms, " mm/N"}},
        {"Mms  : ", {Row::Mms, " gr"}},  {"Rms  : ", {Row::Rms, " kg/s"}},  {"Nref : ", {Row::Nref, " %"}},
        {"Bl   : ", {Row::Bl, " N/A"}},  {"Sd   : ", {Row::Sd, " cm2"}},    {"EBP  : ", {Row::Ebp, " Hz"}},
        {"Re   : ", {Row::Re, " Ohm"}},  {"Z    : ", {Row::Z, " Ohm"}},     {"Le   : ", {Row::Le, " mH"}},
        {"Zres : ", {Row::Zres, " Ohm"}}};
    for (const auto& [label, field] : ts)
        add(S::Value, QLatin1String(label) + v(field.first) + QLatin1String(field.second));

    add(S::Heading, QStringLiteral("Note"));
    // Splitting on line feeds and dropping carriage returns makes CRLF notes print the same as LF
    // ones; an empty note still yields one empty value line.
    for (const QString& line : note.split(QLatin1Char('\n')))
        add(S::Value, QString(line).remove(QLatin1Char('\r')));
    return lines;
}
