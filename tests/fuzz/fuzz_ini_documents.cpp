// The three documents kept in INI files, read from the input as a file: the crossover, the
// enclosure and the project reader each read it or refuse it, whatever the bytes.

#include "fuzz_support.h"

#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "enclosure/enclosure_document.h"
#include "project/project_document.h"
#include "shell/scripted_dialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    const QString path = fuzz::writeInput(data, size, "ini");
    ScriptedDialogs dialogs;
    FWDocument crossover;
    (void)readCrossoverFile(path, crossover, dialogs);
    EnclosureDocument enclosure;
    (void)ReadEnclosureFile(path, enclosure);
    ProjectDocument project;
    (void)readProject(path, project, dialogs);
    return 0;
}
