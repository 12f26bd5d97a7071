#include "db/driver_edit_leave.h"

#include "db/driver_database.h"
#include "db/driver_database_texts.h"
#include "db/driver_edit_texts.h"
#include "shell/user_dialogs.h"

using Button = UserDialogs::Button;

void discardDriverEdit(DriverDatabase& database)
{
    const qint64 id = database.editorRecordId();
    if (id != 0)
        database.GeheZumDatensatz(QStringLiteral("ID"), QString::number(id), true, false);
    database.clearChanges();
}

bool settleDriverEdit(DriverDatabase& database, UserDialogs& dialogs)
{
    if (!database.hasChanges())
        return true;
    if (!database.isSharedRecord()) {
        const Button answer =
            dialogs.message(UserDialogs::Kind::Confirmation, GetText(texts::DriverNotSaved),
                            UserDialogs::Buttons(Button::Yes) | Button::Abort);
        if (answer == Button::Yes)
            return database.save();
        discardDriverEdit(database);
        return true;
    }
    const Button answer =
        dialogs.message(UserDialogs::Kind::Confirmation, GetText(texts::DriverSharedChanged),
                        UserDialogs::Buttons(Button::Save) | Button::Discard | Button::Cancel);
    switch (answer) {
    case Button::Save:
        return database.copyRecord();
    case Button::Discard:
        discardDriverEdit(database);
        return true;
    default:
        return false;
    }
}
