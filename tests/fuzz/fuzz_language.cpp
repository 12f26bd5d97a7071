// The language text file: any bytes load or are refused, and every lookup ends.

#include "fuzz_support.h"

#include "shell/language_texts.h"
#include "shell/scripted_dialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    ScriptedDialogs dialogs;
    LanguageTexts texts;
    if (!texts.load(fuzz::writeInput(data, size, "txt"), true, dialogs))
        return 0;
    for (int id : {0, 100, 101, 303, 1345, 5400, 99999})
        (void)texts.text(QStringLiteral("English"), id);
    return 0;
}
