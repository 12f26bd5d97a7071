#pragma once

#include "shell/user_dialogs.h"

#include <QString>
#include <QStringList>

#include <optional>

// The German language file: one entry per line, the text id in decimal, "_", the text. The lines
// are kept sorted without case (symbols before digits before letters, as Windows sorts), so that
// the bisection below finds the entry of an id: "1115" sorts directly before "1115_...".
class LanguageTexts {
public:
    // An empty name fails at once. Without `absolute` the name is taken in the data folder.
    // A missing file is reported with "DE Sprachdatei nicht gefunden: " + the full name; an
    // unreadable one fails silently. A failed load keeps no list.
    bool load(const QString& fileName, bool absolute, UserDialogs& dialogs);
    void unload();
    bool isLoaded() const { return m_loaded; }

    // nullopt without a list; "Fehler Text Id" for ids of 100 or less; the entry's text; the id's
    // decimal text when the file has no entry for it.
    std::optional<QString> lookup(int id) const;
    // The German text when a list is loaded and has the id, else the English one.
    QString text(const QString& english, int id) const;

    static bool sortsBefore(const QString& a, const QString& b);

private:
    QStringList m_lines;
    bool m_loaded = false;
};

// The program's one text list, loaded at start-up when the user's language is German.
LanguageTexts& languageTexts();

bool LoadLanguageFile(const QString& fileName, bool absolute, UserDialogs& dialogs);
std::optional<QString> LookupText(int id);
QString GetText(const QString& english, int id);
