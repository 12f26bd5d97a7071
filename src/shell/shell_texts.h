/*
 * Lists the shell's general prompts as an X-macro of name, id and English default, which
 * text_catalog.cpp also expands into the catalogue.
 */
#pragma once

#include "shell/text_catalog.h"

#define CORVANA_SHELL_TEXTS(X)                                                                               \
    X(LastActionNotFinished, 300, "Last action not finished. Please wait")                                   \
    X(PrinterStillActive, 302, "Printer still active! Please wait...")                                       \
    X(QuitProgram, 303, "Quit program?")                                                                     \
    X(InternetDisconnected, 620,                                                                             \
      "Internet connection disconnected! Sync with cloud disabled. Re-enable it in Setup after "             \
      "solving internet connection issues ")

namespace texts {
/* Each entry becomes an inline constexpr TextDef, such as texts::QuitProgram, for GetText calls. */
CORVANA_SHELL_TEXTS(CORVANA_DEFINE_TEXT)
}
