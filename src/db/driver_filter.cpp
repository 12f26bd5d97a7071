/*
 * Translates the ticked filter boxes of the driver database into a SELECT on the speaker table,
 * and supplies the value-box texts and the table description list that the filter works with.
 * buildDriverFilter appends one criterion per ticked box with each value bound. It stops with a
 * driver database text as soon as a ticked box lacks its input. The parameter column name is the
 * only user text spliced into the SQL unbound, so it must pass isPlainColumnName first.
 */
#include "db/driver_filter.h"

#include "db/driver_database_texts.h"
#include "shell/input_file.h"
#include "shell/text_helpers.h"
#include "shell/win1252_codec.h"

#include <QFile>
#include <QRegularExpression>

namespace {

bool isPlainColumnName(const QString& name)
{
    // A letter or underscore, then letters, digits or underscores: "fms" passes, while "a b" or
    // "x;y" fail.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// A bound comparison value that the database compares as a number when it is one.
QVariant rangeValue(const QString& text)
{
    bool ok = false;
    // Numeric text is bound as a double so the comparison is numeric: "12" becomes 12.0, while
    // "abc" stays text.
    const double value = text.trimmed().toDouble(&ok);
    return ok ? QVariant(value) : QVariant(text);
}

QString unifiedDecimalMarks(QString text)
{
    // A decimal comma becomes a point, so "3,5" reads as "3.5".
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace

DriverFilterStatement buildDriverFilter(const DriverFilter& filter, const QString& ownUserId)
{
    DriverFilterStatement result;
    // The base clause excludes rows whose MEMSICKE is the bound value "DEL" and keeps rows where
    // it is NULL. It ends in "and ", so the first criterion follows with no joiner.
    SqlStatement s(QStringLiteral("SELECT * FROM speaker WHERE  ((MEMSICKE<>"));
    s.addValue(QStringLiteral("DEL"));
    s.add(QStringLiteral(") or (MEMSICKE is NULL))  and "));
    bool first = true;
    // The second and every later criterion is prefixed with " and ". first also records whether
    // any criterion was added at all.
    auto join = [&]() {
        if (!first)
            s.add(QStringLiteral(" and "));
        first = false;
    };
    bool ordered = true;

    if (filter.yours) {
        join();
        s.add(QStringLiteral("(userid=")).addValue(ownUserId).add(QStringLiteral(") "));
    }
    if (filter.manufacturerActive) {
        const QString name = filter.manufacturer.trimmed();
        // An empty name or "?" counts as no manufacturer chosen.
        if (name.isEmpty() || name == QLatin1String("?")) {
            result.error = GetText(texts::FilterManufacturerMissing);
            return result;
        }
        join();
        s.add(QStringLiteral("(firma=")).addValue(FoldUmlautsUpper(name)).add(QStringLiteral(") "));
    }
    if (filter.typeActive) {
        QString type = filter.type.trimmed();
        if (type == QLatin1String("?"))
            type.clear();
        // With family, the type code "ABCD5" is cut to "ABC" and matched as LIKE "%ABC%".
        if (filter.family)
            type = type.left(3);
        if (type.isEmpty()) {
            result.error = GetText(texts::FilterTypeMissing);
            return result;
        }
        join();
        if (filter.family) {
            s.add(QStringLiteral(" (kat LIKE "));
            s.addValue(QString(QLatin1Char('%') + type + QLatin1Char('%')));
            s.add(QStringLiteral(")"));
        } else {
            s.add(QStringLiteral(" (kat=")).addValue(type).add(QStringLiteral(")"));
        }
    }
    if (filter.parameterActive) {
        if (filter.field.isEmpty()) {
            result.error = GetText(texts::FilterFieldNotSelected);
            return result;
        }
        if (!isPlainColumnName(filter.field)) {
            result.error = GetText(texts::FilterFieldNotSelected) + QStringLiteral(" <") + filter.field +
                           QLatin1Char('>');
            return result;
        }
        const QString field = filter.field;
        // Both values are uppercased after the comma change, so Equal and Include compare against
        // uppercase text.
        const QString x = unifiedDecimalMarks(filter.x).toUpper();
        const QString y = unifiedDecimalMarks(filter.y).toUpper();
        join();
        switch (filter.condition) {
        case DriverFilter::Condition::Equal:
            s.add(QStringLiteral(" (") + field + QLatin1Char('=')).addValue(x).add(QStringLiteral(")"));
            break;
        case DriverFilter::Condition::Include:
            s.add(QLatin1Char(' ') + field + QStringLiteral(" LIKE "));
            s.addValue(QString(QLatin1Char('%') + x + QLatin1Char('%')));
            // Include leaves out " order by bez".
            ordered = false;
            break;
        case DriverFilter::Condition::Range:
            s.add(QStringLiteral(" (") + field + QLatin1Char('>'))
                .addValue(rangeValue(x), SqlStatement::Quote::None);
            s.add(QStringLiteral(") and (") + field + QLatin1Char('<'));
            s.addValue(rangeValue(y), SqlStatement::Quote::None).add(QStringLiteral(")"));
            break;
        case DriverFilter::Condition::YesNo:
            // YesNo ignores both value boxes.
            s.add(QStringLiteral(" (") + field + QStringLiteral("=true)"));
            break;
        }
    }
    // first is still true only when no box was ticked, because every ticked box either added a
    // criterion or returned with an error.
    if (first) {
        result.error = GetText(texts::FilterNoCriteria);
        return result;
    }
    if (ordered)
        s.add(QStringLiteral(" order by bez"));
    result.statement = s;
    return result;
}

FilterBoxTexts filterBoxTexts(DriverFilter::Condition condition)
{
    switch (condition) {
    case DriverFilter::Condition::Equal:
    case DriverFilter::Condition::Include:
        return {GetText(texts::FilterInputHere), QStringLiteral("------"), true, false};
    case DriverFilter::Condition::Range:
        return {GetText(texts::FilterInputMin), GetText(texts::FilterInputMax), true, true};
    case DriverFilter::Condition::YesNo:
        return {QStringLiteral("true"), QString(), true, false};
    }
    // Reached only for a value outside the four conditions.
    return {};
}

std::optional<std::vector<TableDescriptionField>> readTableDescription(const QString& path)
{
    const InputFileRead read = readInputFile(path, inputLimits::listFile);
    if (!read.ok())
        return std::nullopt;
    std::vector<TableDescriptionField> fields;
    // A shipped text file of the program folder: Windows-1252, as every such file.
    const QStringList lines = decodeWindows1252(read.bytes).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        const int semicolon = line.lastIndexOf(QLatin1Char(';'));
        // The last ';' splits name from number, so a name may itself contain ';'. A line with no
        // ';' or with an empty name before it is skipped.
        if (semicolon <= 0)
            continue;
        bool ok = false;
        const int number = line.mid(semicolon + 1).trimmed().toInt(&ok);
        // "Outer;12" gives {"Outer", 12}, while "x;0" and "x;abc" are dropped. A readable file
        // with no valid line yields an empty list, not nullopt.
        if (ok && number > 0)
            fields.push_back({line.left(semicolon).trimmed(), number});
    }
    return fields;
}
