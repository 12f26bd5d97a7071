#include "db/driver_ths_import.h"

#include "db/driver_database.h"
#include "db/driver_ths_import_texts.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <array>

namespace {

using Row = DriverValueEditor::Row;

// The rows of the reply's values, in reply order.
constexpr std::array<int, 12> kRows = {Row::Vas, Row::Qts, Row::Qes, Row::Qms, Row::Fs, Row::Nref,
                                       Row::Bl,  Row::Cms, Row::Mms, Row::Spl, Row::Sd, Row::Re};

} // namespace

bool importMeasuredThieleSmall(DriverDatabase& database, const std::function<bool(QStringList&)>& fetch,
                               UserDialogs& dialogs)
{
    if (!dialogs.askYesNo(GetText(texts::ThsImportQuestion)))
        return false;
    QStringList values;
    if (!fetch || !fetch(values) || values.isEmpty()) {
        dialogs.showErrorBox(GetText(texts::ThsAkustraNotFound));
        return false;
    }
    const std::optional<double> first = readNumber(values[0], 6);
    if (!first || *first == 0) {
        dialogs.showErrorBox(GetText(texts::ThsNoData));
        return false;
    }
    DriverValueEditor& editor = database.editor();
    for (int i = 0; i < values.size() && i < int(kRows.size()); ++i) {
        // The measurement program writes in its own locale; the rows hold the user's.
        const std::optional<double> value = readNumber(values[i].trimmed(), 7);
        editor.ValueEditorSetValueIndex(kRows[i],
                                        value ? formatShortest(float(*value)) : values[i].trimmed());
    }
    database.calculatedValueAccepted();
    // A failed save has said why; the import is not reported as done.
    if (!database.save())
        return false;
    dialogs.information(GetText(texts::ThsImportDone));
    return true;
}
