#pragma once

#include <QString>

class DriverRecordWriter;
class UserDialogs;

// What the driver database window shows of the conversation with the measurement program.
struct DdeLinkState {
    bool busy = false;         // "DDE Busy": red when busy
    bool commandError = false; // "DDE Command": red after an error
    bool online = false;       // "DDE Online": green when online
    QString lastValue = QStringLiteral("-9999");
    QString version;
};

enum class DdeItemKind {
    Ignored, // fewer than 3 characters
    Busy,
    NotBusy,
    CommandError,
    CommandOk,
    Offline,
    Online,
    Value,
    Version,
    ConnectionTest,
    DriverParameter, // applied to the selected driver record
    NotApplied,      // a driver parameter that could not be applied (reported)
};

// The driver-table column a three-letter parameter key names ("SDD" gives "Sd"); empty for an
// unknown key.
QString ddeParameterColumn(const QString& key);

// Handles every change of the item text the measurement program sends. Field 1 is the text up
// to the first blank or ";", fields 2 and 3 follow, each up to the next ";". Status words set
// the panels, values and versions are kept, "TES" confirms the connection, and anything else
// is a driver parameter: three letters of key followed by the value text.
//
// Before a driver parameter is written the user is asked whether all further data for this
// record are to be accepted without confirmation. The message is applied either way; Yes stops
// the question for that record until another record is selected.
class DdeItemHandler {
public:
    DdeItemHandler(UserDialogs& dialogs, DriverRecordWriter* writer) : m_dialogs(dialogs), m_writer(writer) {}

    DdeItemKind handle(const QString& itemText);

    const DdeLinkState& state() const { return m_state; }
    DdeLinkState& state() { return m_state; }

private:
    DdeItemKind applyParameter(const QString& message);

    UserDialogs& m_dialogs;
    DriverRecordWriter* m_writer;
    DdeLinkState m_state;
    QString m_acceptedRecord; // the record whose data need no confirmation
};
