/*
 * Maps a fixed English caption to its text in the user's language, through a lookup table built
 * once from the window text list.
 */
#include "db/db_window_texts.h"

#include <QHash>

QString shownDbCaption(const QString& english)
{
#define CORVANA_DB_CAPTION_ENTRY(name, id, text) {QString::fromUtf8(text), &texts::name},
    static const QHash<QString, const TextDef*> captions = {
        CORVANA_DB_WINDOW_TEXTS(CORVANA_DB_CAPTION_ENTRY)};
#undef CORVANA_DB_CAPTION_ENTRY
    const auto found = captions.constFind(english);
    return found == captions.constEnd() ? english : GetText(**found);
}
