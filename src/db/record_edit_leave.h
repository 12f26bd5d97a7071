#pragma once

#include "shell/user_dialogs.h"

#include <QString>

#include <functional>

class ArticleDatabase;

// The question asked before a database window leaves an edited record, and what its answers do.
// The buttons are Yes / Abort (the driver database's own question) or Save / Discard / Cancel.
struct RecordLeaveQuestion {
    QString text;
    UserDialogs::Buttons buttons;
    // Yes or Save: true when the edit is stored; false keeps the record with the edit.
    std::function<bool()> save;
    // Abort or Discard: the record is reloaded and left.
    std::function<void()> discard;
};

// Settles an edited record so that an edit is never dropped without a word: unchanged leaves at
// once; otherwise the question is asked. Returns true when the record may be left; Cancel (or a
// save that is refused) keeps it.
bool settleRecordEdit(bool changed, const RecordLeaveQuestion& question, UserDialogs& dialogs);

// The article database's edited record: an own article asks "The article has been changed. Save
// the changes?", a shared one "... Save your changes as your own copy of the article?" (both
// Save / Discard / Cancel).
bool settleArticleEdit(ArticleDatabase& database, UserDialogs& dialogs);
