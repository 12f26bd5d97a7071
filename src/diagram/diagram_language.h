#pragma once

#include <QString>

// The diagram's texts that come as English and German pairs rather than with a text id. The
// German member is taken when the German texts are loaded, that is when the user interface
// speaks German.
bool germanInterface();

// `english` or `german` (both UTF-8) by germanInterface().
QString englishOrGerman(const char* english, const char* german);
