/*
 * Implements the declared leave check and discard on top of settleRecordEdit. The question, the
 * buttons and the save step are chosen by whether the record is shared.
 */
#include "db/driver_edit_leave.h"

#include "db/driver_database.h"
#include "db/driver_database_texts.h"
#include "db/driver_edit_texts.h"
#include "db/record_edit_leave.h"
#include "shell/user_dialogs.h"

using Button = UserDialogs::Button;

void discardDriverEdit(DriverDatabase& database)
{
    const qint64 id = database.editorRecordId();
    // An id of 0 skips the reload, so only the change flag is cleared.
    if (id != 0)
        database.GeheZumDatensatz(QStringLiteral("ID"), QString::number(id), true, false);
    database.clearChanges();
}

bool settleDriverEdit(DriverDatabase& database, UserDialogs& dialogs)
{
    const auto discard = [&database] { discardDriverEdit(database); };
    if (!database.isSharedRecord()) {
        // An own record saves in place through save(), and a refused save keeps the record.
        return settleRecordEdit(database.hasChanges(),
                                {GetText(texts::DriverNotSaved), UserDialogs::Buttons(Button::Yes) | Button::Abort,
                                 [&database] { return database.save(); }, discard},
                                dialogs);
    }
    // A shared record cannot be saved in place, so its Save button runs copyRecord instead.
    return settleRecordEdit(database.hasChanges(),
                            {GetText(texts::DriverSharedChanged),
                             UserDialogs::Buttons(Button::Save) | Button::Discard | Button::Cancel,
                             [&database] { return database.copyRecord(); }, discard},
                            dialogs);
}
