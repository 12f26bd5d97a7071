/*
 * Joins the X-macro text lists of every subsystem into one catalogue of TextDef ids and English
 * defaults, and answers lookups by id. Each list is expanded once with an entry macro, and the
 * result is sorted and kept for the rest of the process, where englishText searches it. A TextDef
 * defined outside an X-macro list is not part of it.
 */
#include "shell/text_catalog.h"

#include "crossover/crossover_assistant_texts.h"
#include "crossover/crossover_editor_texts.h"
#include "crossover/crossover_texts.h"
#include "crossover/crossover_window_texts.h"
#include "crossover/power_texts.h"
#include "db/ts_fit_texts.h"
#include "crossover/measured_texts.h"
#include "project/project_window_captions.h"
#include "crossover/realizer_texts.h"
#include "db/article_database_texts.h"
#include "db/db_calculator_texts.h"
#include "db/db_import_texts.h"
#include "db/db_window_texts.h"
#include "diagram/diagram_import_texts.h"
#include "db/driver_database_texts.h"
#include "db/driver_edit_texts.h"
#include "db/driver_ths_import_texts.h"
#include "enclosure/enclosure_document_texts.h"
#include "enclosure/enclosure_calculator_window_texts.h"
#include "enclosure/enclosure_editor_texts.h"
#include "enclosure/enclosure_editor_window_texts.h"
#include "enclosure/enclosure_print_texts.h"
#include "enclosure/enclosure_sim_texts.h"
#include "enclosure/enclosure_texts.h"
#include "eq/eq_texts.h"
#include "links/links_texts.h"
#include "print/print_texts.h"
#include "project/project_texts.h"
#include "project/project_window_texts.h"
#include "remote/remote_texts.h"
#include "shell/input_texts.h"
#include "shell/language_texts.h"
#include "shell/shell_texts.h"
#include "shell/shell_window_texts.h"

#include <algorithm>

QString GetText(const TextDef& text)
{
    // The constant's English wording and id go to the GetText overload that takes a text and an
    // id, which decides what is shown.
    return GetText(QString::fromUtf8(text.english), text.id);
}

const std::vector<TextDef>& textCatalog()
{
// Turns every list entry into a braced TextDef followed by a comma, so the lists written one after
// another form a single initializer list; the name field is dropped.
#define CORVANA_CATALOG_ENTRY(name, id, english) TextDef{id, english},
    // A function-local static built by a lambda runs once, on the first call, and C++ makes that
    // first initialisation thread-safe; later calls return the same vector.
    static const std::vector<TextDef> catalog = [] {
        std::vector<TextDef> all = {
            CORVANA_SHELL_TEXTS(CORVANA_CATALOG_ENTRY) CORVANA_CROSSOVER_TEXTS(CORVANA_CATALOG_ENTRY)
                CORVANA_DB_CALCULATOR_TEXTS(CORVANA_CATALOG_ENTRY)
                    CORVANA_DB_IMPORT_TEXTS(CORVANA_CATALOG_ENTRY) CORVANA_EQ_TEXTS(CORVANA_CATALOG_ENTRY)
                        CORVANA_DRIVER_THS_IMPORT_TEXTS(CORVANA_CATALOG_ENTRY)
                        CORVANA_ENCLOSURE_SIM_TEXTS(CORVANA_CATALOG_ENTRY) CORVANA_ENCLOSURE_DOCUMENT_TEXTS(
                            CORVANA_CATALOG_ENTRY) CORVANA_ENCLOSURE_EDITOR_TEXTS(CORVANA_CATALOG_ENTRY)
                            CORVANA_ENCLOSURE_TEXTS(CORVANA_CATALOG_ENTRY) CORVANA_ENCLOSURE_WINDOW_TEXTS(CORVANA_CATALOG_ENTRY)
                                CORVANA_REALIZER_TEXTS(CORVANA_CATALOG_ENTRY)
                                    CORVANA_REALIZER_SHARED_TEXTS(CORVANA_CATALOG_ENTRY)
                                        CORVANA_PROJECT_TEXTS(CORVANA_CATALOG_ENTRY)
                                            CORVANA_PRINT_TEXTS(CORVANA_CATALOG_ENTRY)
                                                CORVANA_DRIVER_DATABASE_TEXTS(CORVANA_CATALOG_ENTRY) CORVANA_DRIVER_EDIT_TEXTS(CORVANA_CATALOG_ENTRY)
                                                    CORVANA_ARTICLE_DATABASE_TEXTS(CORVANA_CATALOG_ENTRY)
                                                        CORVANA_SHELL_WINDOW_TEXTS(CORVANA_CATALOG_ENTRY)
                                                            CORVANA_LINKS_TEXTS(CORVANA_CATALOG_ENTRY)
                                                                CORVANA_REMOTE_TEXTS(CORVANA_CATALOG_ENTRY)
                                                                    CORVANA_CROSSOVER_EDITOR_TEXTS(CORVANA_CATALOG_ENTRY)
                                                                        CORVANA_PROJECT_WINDOW_TEXTS(CORVANA_CATALOG_ENTRY)
                                                                            CORVANA_CROSSOVER_ASSISTANT_TEXTS(CORVANA_CATALOG_ENTRY)
                                                                                CORVANA_CROSSOVER_WINDOW_TEXTS(CORVANA_CATALOG_ENTRY) CORVANA_MEASURED_TEXTS(CORVANA_CATALOG_ENTRY)
                                                                                    CORVANA_PROJECT_WINDOW_CAPTIONS(CORVANA_CATALOG_ENTRY)
                                                                                    CORVANA_INPUT_TEXTS(CORVANA_CATALOG_ENTRY)
                                                                                    CORVANA_POWER_TEXTS(CORVANA_CATALOG_ENTRY)
                                                                                    CORVANA_TS_FIT_TEXTS(CORVANA_CATALOG_ENTRY)
                                                                                    CORVANA_ENCLOSURE_EDITOR_WINDOW_TEXTS(CORVANA_CATALOG_ENTRY)
                                                                                    CORVANA_DB_WINDOW_TEXTS(CORVANA_CATALOG_ENTRY)
                                                                                    CORVANA_DIAGRAM_IMPORT_TEXTS(CORVANA_CATALOG_ENTRY)};
        // Sorted only by id, and std::sort is not stable: if two lists ever used one id, which
        // entry comes first, and so which wording englishText returns, is not fixed.
        std::sort(all.begin(), all.end(), [](const TextDef& a, const TextDef& b) { return a.id < b.id; });
        return all;
    }();
#undef CORVANA_CATALOG_ENTRY
    return catalog;
}

// A linear scan over the sorted catalogue: the first entry with the id wins, and an id no list
// defines, such as 99, gives an empty string.
QString englishText(int id)
{
    for (const TextDef& t : textCatalog()) {
        if (t.id == id)
            return QString::fromUtf8(t.english);
    }
    return QString();
}
