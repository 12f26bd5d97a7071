/*
 * Turns each item text from the measurement program into a DdeItemKind. The text is split into
 * fields. Status words update the link state, value and version items are stored, and "TES"
 * confirms the connection. Any other text is taken as a driver parameter: its three-letter key is
 * looked up in the column table and the value is written through the DriverRecordWriter into the
 * selected driver record.
 */
#include "links/dde_item_handler.h"

#include "db/driver_record_writer.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace {

struct ItemFields {
    QString first;
    QString second;
    QString third;
};

ItemFields splitItem(const QString& text)
{
    // Field 1 ends at the first blank or ";", and the rest is split on ";". "XY_RESULT 12.5;x"
    // gives "XY_RESULT", "12.5" and "x". A missing field becomes empty through value().
    static const QRegularExpression firstEnd(QStringLiteral("[ ;]"));
    ItemFields fields;
    const qsizetype end = text.indexOf(firstEnd);
    fields.first = end < 0 ? text : text.left(end);
    if (end < 0)
        return fields;
    const QStringList rest = text.mid(end + 1).split(QLatin1Char(';'));
    fields.second = rest.value(0);
    fields.third = rest.value(1);
    return fields;
}

QString notAppliedText(const QString& message, const QString& reason)
{
    return QStringLiteral("DDE message <") + message + QStringLiteral("> not applied: ") + reason;
}

} // namespace

QString ddeParameterColumn(const QString& key)
{
    // The key must match exactly, case included. An unknown key gives the empty string, which
    // applyParameter reports as an unknown parameter.
    static const std::array<std::pair<const char*, const char*>, 19> table = {{
        {"VAS", "Vas"}, {"QTS", "qts"}, {"QES", "qes"}, {"QMS", "qms"},  {"CMS", "Cms"},
        {"FMS", "fms"}, {"SDD", "Sd"},  {"MMS", "MMS"}, {"REE", "Re"},   {"RMS", "RMS"},
        {"SPL", "SPL"}, {"RES", "Res"}, {"BLL", "Bl"},  {"NRE", "Nref"}, {"EBP", "EBP"},
        {"FMC", "fmc"}, {"QEC", "qec"}, {"QMC", "qmc"}, {"VOC", "volc"},
    }};
    for (const auto& [code, column] : table) {
        if (key == QLatin1String(code))
            return QString::fromLatin1(column);
    }
    return QString();
}

DdeItemKind DdeItemHandler::handle(const QString& itemText)
{
    // Texts shorter than three characters cannot hold a key and are dropped without a message.
    if (itemText.size() < 3)
        return DdeItemKind::Ignored;
    const ItemFields fields = splitItem(itemText);
    const QString& word = fields.first;
    if (word == QLatin1String("BUSY") || word == QLatin1String("NOBUSY")) {
        m_state.busy = word == QLatin1String("BUSY");
        return m_state.busy ? DdeItemKind::Busy : DdeItemKind::NotBusy;
    }
    if (word == QLatin1String("COMMAND_ERROR") || word == QLatin1String("COMMAND_OK")) {
        m_state.commandError = word == QLatin1String("COMMAND_ERROR");
        return m_state.commandError ? DdeItemKind::CommandError : DdeItemKind::CommandOk;
    }
    if (word == QLatin1String("DDEOFFLINE") || word == QLatin1String("DDEONLINE")) {
        m_state.online = word == QLatin1String("DDEONLINE");
        return m_state.online ? DdeItemKind::Online : DdeItemKind::Offline;
    }
    if (word == QLatin1String("XY_GET_VALUE") || word == QLatin1String("XY_GET_TOTAL") ||
        word == QLatin1String("XY_RESULT")) {
        // The value stays in the state until the next value item. Before the first one the default
        // is "-9999".
        m_state.lastValue = NormalizeNumberText(fields.second.trimmed(), 5);
        return DdeItemKind::Value;
    }
    if (word == QLatin1String("GET_VERSION")) {
        m_state.version = fields.second;
        return DdeItemKind::Version;
    }
    if (word == QLatin1String("TES")) {
        m_dialogs.information(QStringLiteral("veltro.Corvana: DDE Verbindung i.O."));
        return DdeItemKind::ConnectionTest;
    }
    return applyParameter(itemText);
}

DdeItemKind DdeItemHandler::applyParameter(const QString& message)
{
    // The key is the first three characters of the whole message, not field 1, so "VAS12.5" and
    // "VAS 12.5" both name "Vas".
    const QString column = ddeParameterColumn(message.left(3));
    if (column.isEmpty()) {
        m_dialogs.showErrorBox(notAppliedText(message, QStringLiteral("unknown parameter.")));
        return DdeItemKind::NotApplied;
    }
    const QString record = m_writer ? m_writer->selectedDriverName() : QString();
    if (record.isEmpty()) {
        m_dialogs.showErrorBox(notAppliedText(message, QStringLiteral("no driver record selected.")));
        return DdeItemKind::NotApplied;
    }
    // The value follows the key directly; a blank or a closing ";" around it is not part of it.
    const QString value = message.mid(3).section(QLatin1Char(';'), 0, 0).trimmed();
    // Only a new record clears the acceptance and asks the question. After No the acceptance stays
    // empty, so the next message for the same record asks again. The value is written whatever the
    // answer.
    if (record != m_acceptedRecord) {
        m_acceptedRecord.clear();
        const QString question =
            QStringLiteral("Empfange DDE-Daten für die Lautsprecherdatenbank, DDE Nachricht <") + message +
            QStringLiteral(">\r\nAlle weiteren Daten für diesen Datensatz ohne "
                           "Bestätigung akzeptieren ?");
        if (m_dialogs.askYesNo(question))
            m_acceptedRecord = record;
    }
    if (!m_writer->writeDriverField(column, value)) {
        m_dialogs.showErrorBox(
            notAppliedText(message, QStringLiteral("the driver record could not be written.")));
        return DdeItemKind::NotApplied;
    }
    return DdeItemKind::DriverParameter;
}
