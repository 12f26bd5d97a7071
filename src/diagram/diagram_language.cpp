/*
 * Gives the German or the English member of a text pair, by whether the German texts are loaded.
 */
#include "diagram/diagram_language.h"

#include "shell/language_texts.h"

bool germanInterface()
{
    return languageTexts().isLoaded();
}

QString englishOrGerman(const char* english, const char* german)
{
    return QString::fromUtf8(germanInterface() ? german : english);
}
