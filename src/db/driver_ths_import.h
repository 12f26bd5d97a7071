#pragma once

#include <QStringList>

#include <functional>

class DriverDatabase;
class UserDialogs;

// "Get T-S data (Akustra)": after the question, the measurement program's latest Thiele-Small
// result (Vas, Qts, Qes, Qms, fs, Nref, BL, Cms, Mms, SPL, Sd, Re as number texts, fetched by
// `fetch`, which returns false when nothing came) goes into the rows of the current record, which
// is then saved as "Save" saves it. True when the record was saved with the values.
bool importMeasuredThieleSmall(DriverDatabase& database, const std::function<bool(QStringList&)>& fetch,
                               UserDialogs& dialogs);
