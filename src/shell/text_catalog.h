#pragma once

#include <QString>

#include <vector>

// A translatable text: its id (above 100) and its English wording. Each subsystem lists its
// texts in a <subsystem>_texts.h with an X-macro, so the catalogue below knows every id and its
// English default (the command line prints them; a test checks DE.txt against them).
struct TextDef {
    int id;
    const char* english;
};

#define CORVANA_DEFINE_TEXT(name, id, english) inline constexpr TextDef name{id, english};

// GetText of a catalogued text.
QString GetText(const TextDef& text);

// Every catalogued text, sorted by id.
const std::vector<TextDef>& textCatalog();
// The English default of an id; empty when the id is not catalogued.
QString englishText(int id);
