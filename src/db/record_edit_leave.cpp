/*
 * Turns the answer to a leave-record question into leave or stay. settleRecordEdit asks only when
 * there are changes and runs the question's save or discard callback. settleArticleEdit builds
 * that question for the article database, choosing the text and the save action by whether the
 * record is shared.
 */
#include "db/record_edit_leave.h"

#include "db/article_database.h"
#include "db/db_window_texts.h"

using Button = UserDialogs::Button;

bool settleRecordEdit(bool changed, const RecordLeaveQuestion& question, UserDialogs& dialogs)
{
    if (!changed)
        return true;
    const Button answer = dialogs.message(UserDialogs::Kind::Confirmation, question.text, question.buttons);
    // The save callback's result decides: a refused save keeps the record, as Cancel does.
    if (answer == Button::Yes || answer == Button::Save)
        return question.save();
    // The Yes / Abort question has no way to stay: any other answer leaves without the edit.
    if (answer == Button::Discard || question.buttons.testFlag(Button::Abort)) {
        question.discard();
        return true;
    }
    // Cancel on the Save / Discard / Cancel question, or a closed dialog, stays on the record.
    return false;
}

bool settleArticleEdit(ArticleDatabase& database, UserDialogs& dialogs)
{
    const UserDialogs::Buttons buttons =
        UserDialogs::Buttons(Button::Save) | Button::Discard | Button::Cancel;
    const auto discard = [&database] { database.discardEdit(); };
    // A shared record is saved as a copy of its own, an own record in place. Both discard the same
    // way.
    if (database.isSharedRecord()) {
        return settleRecordEdit(database.hasChanges(),
                                {GetText(texts::DbArticleSharedChanged), buttons,
                                 [&database] { return database.copyEditedRecord(); }, discard},
                                dialogs);
    }
    return settleRecordEdit(database.hasChanges(),
                            {GetText(texts::DbArticleNotSaved), buttons,
                             [&database] { return database.saveKeepingEdit(); }, discard},
                            dialogs);
}
