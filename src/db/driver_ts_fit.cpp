/*
 * Fits Thiele-Small values from impedance curve files and writes them into the driver database's
 * editor rows. fitImpedanceFile reads and fits one file and reports its own failures, so callers
 * only test the optional. fitThieleSmallIntoRecord chains the dialogs: the first file gives the
 * electrical and Q values, and an optional added-mass measurement then gives the mechanical ones.
 * Every written value passes through rowText.
 */
#include "db/driver_ts_fit.h"

#include "db/driver_database.h"
#include "db/ts_fit_texts.h"
#include "diagram/curve_file.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <cmath>

namespace {

using Row = DriverValueEditor::Row;

QString fitErrorText(ThieleSmallFitError error)
{
    switch (error) {
    case ThieleSmallFitError::TooFewPoints:
        return GetText(texts::TsFitTooFewPoints);
    case ThieleSmallFitError::NoResonance:
        return GetText(texts::TsFitNoResonance);
    case ThieleSmallFitError::NoPeakWidth:
        return GetText(texts::TsFitNoPeakWidth);
    }
    // Reached only by an error value outside the three cases above.
    return GetText(texts::TsFitNoResonance);
}

// Four significant digits: what a measurement of this kind can tell.
QString rowText(double value)
{
    // Rounds in text to four significant digits before formatShortest: 12.3456 gives "12.35", and
    // 123456 gives "1.235e+05", read back as 123500.
    return formatShortest(float(QString::number(value, 'g', 4).toDouble()));
}

void put(DriverValueEditor& editor, int row, double value)
{
    editor.ValueEditorSetValueIndex(row, rowText(value));
}

} // namespace

std::optional<ThieleSmallFit> fitImpedanceFile(const QString& path, UserDialogs& dialogs)
{
    const auto curve = readCurveFile(path, dialogs);
    if (!curve)
        return std::nullopt;
    ThieleSmallFitError error{};
    const auto fit = fitThieleSmall({curve->x, curve->y, curve->phase}, &error);
    if (!fit)
        dialogs.showErrorBox(fitErrorText(error).arg(path));
    return fit;
}

bool fitThieleSmallIntoRecord(DriverDatabase& database, UserDialogs& dialogs, const QString& directory)
{
    const QString caption = GetText(texts::TsFitAction);
    const auto file = dialogs.openFileName(caption, directory, GetText(texts::TsFitFileFilter));
    // A cancelled dialog or an empty name ends here with nothing written.
    if (!file || file->isEmpty())
        return false;
    const auto fit = fitImpedanceFile(*file, dialogs);
    if (!fit)
        return false;
    DriverValueEditor& editor = database.editor();
    put(editor, Row::Re, fit->Re);
    put(editor, Row::Fs, fit->fs);
    put(editor, Row::Qms, fit->Qms);
    put(editor, Row::Qes, fit->Qes);
    put(editor, Row::Qts, fit->Qts);
    put(editor, Row::Le, fit->Le);
    // Called after the first six rows are written and before any further dialog, so every later
    // exit path has already passed through it.
    database.calculatedValueAccepted();

    const auto mass = dialogs.inputBox(caption, GetText(texts::TsFitAddedMassPrompt), QString());
    if (mass && !mass->trimmed().isEmpty()) {
        const auto grams = readNumber(*mass, 3);
        // An unreadable, zero or negative mass shows an error and skips the second file, but the
        // first fit stays in the rows and the done message still follows.
        if (!grams || *grams <= 0) {
            dialogs.showErrorBox(GetText(texts::TsFitMassNotPositive));
        } else if (const auto second = dialogs.openFileName(GetText(texts::TsFitLoadedFile), directory,
                                                            GetText(texts::TsFitFileFilter));
                   second && !second->isEmpty()) {
            if (const auto loaded = fitImpedanceFile(*second, dialogs)) {
                // Sd is passed on only when it reads as positive; the Vas row is written only when
                // the result carries a Vas.
                const auto sd = readNumber(editor.value(Row::Sd), 4);
                const auto m = addedMassParameters(*fit, *loaded, *grams, sd && *sd > 0 ? sd : std::nullopt);
                if (!m) {
                    dialogs.showErrorBox(GetText(texts::TsFitNoShift));
                } else {
                    put(editor, Row::Mms, m->Mms);
                    put(editor, Row::Cms, m->Cms);
                    put(editor, Row::Bl, m->BL);
                    put(editor, Row::Rms, m->Rms);
                    if (m->Vas)
                        put(editor, Row::Vas, *m->Vas);
                }
            }
        }
    }
    dialogs.information(GetText(texts::TsFitDone).arg(rowText(fit->rms)));
    return true;
}
