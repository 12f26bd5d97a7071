/*
 * Reads the crossover files that the project names for ways 1..5 and turns each file's basis into
 * a TDCXWay record with frequencies in whole hertz. Each way is checked, and the setup lines get
 * its error lines plus a summary line. The result code becomes DCXWayCount: it is negative after
 * any error, otherwise it is the number of setup lines. DCXFWSetting later reads DCXWayCount and
 * the way records to pick mono or stereo and to decide which ways to send. The info lines tell the
 * user how to wire the inputs for the way count that was found.
 */
#include "links/dcx_bridge.h"

#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "links/links_texts.h"
#include "project/project_document.h"
#include "shell/number_text.h"
#include "shell/path_helpers.h"
#include "shell/user_dialogs.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

// A bare name lives in the crossover directory; a name with a folder part (either separator)
// is taken as it stands.
QString crossoverFilePath(const QString& name, const QString& crossoverDir)
{
    // A name whose file-name part differs from the whole name has a folder part and is used
    // unchanged. An empty crossover directory also leaves the name unchanged.
    if (fileNamePart(name) != name || crossoverDir.isEmpty())
        return name;
    return QDir(crossoverDir).filePath(name);
}

// Rounds to the nearest whole hertz in the current rounding mode, so 2499.6 gives 2500. In the
// default mode a tie goes to the even neighbour, so 2500.5 gives 2500.
std::int32_t wholeHertz(float hertz)
{
    return static_cast<std::int32_t>(std::nearbyint(hertz));
}

TDCXWay wayFromBasis(const TFWBasis& basis)
{
    TDCXWay way;
    way.Filtertyp = basis.Filtertyp;
    way.fo = wholeHertz(basis.fo);
    way.fu = wholeHertz(basis.fu);
    way.db = basis.db;
    way.Polung = basis.Polung;
    way.Filterart = basis.Filterart;
    way.FilterOrdnungdB = basis.FilterOrdnungdB;
    return way;
}

// Codes 2..4 are the Chebyshev variants. Any way using one forces the result to -1 and adds the
// "(x)" footnote line.
bool isChebyshev(int filterart)
{
    return filterart >= 2 && filterart <= 4;
}

// Each fixed name is padded to 14 characters so the summary lines line up. The "(x)" mark points
// to the Chebyshev footnote.
QString familyText(int filterart)
{
    switch (filterart) {
    case 0:
        return QStringLiteral("Butterworth   ");
    case 1:
        return QStringLiteral("Bessel        ");
    case 2:
        return QStringLiteral("TSCH 0.1dB (x)");
    case 3:
        return QStringLiteral("TSCH 0.5dB (x)");
    case 4:
        return QStringLiteral("TSCH 1.0dB (x)");
    case 5:
        return QStringLiteral("Linkwitz-Riley");
    default:
        return GetText(texts::DcxFamilyUnknown);
    }
}

// High-pass and low-pass show fu as the cut-off, and band-pass shows fu then fo. Any other type
// code falls back to the family name, so an unset type still gives readable text.
QString typeText(const TDCXWay& way)
{
    switch (way.Filtertyp) {
    case 1:
        return QStringLiteral("High-Pass") + GetText(texts::DcxCutOff) + QString::number(way.fu) +
               QStringLiteral("Hz");
    case 2:
        return QStringLiteral("Low-Pass ") + GetText(texts::DcxCutOff) + QString::number(way.fu) +
               QStringLiteral("Hz");
    case 4:
        return QStringLiteral("Band-Pass, f1=%1 f2=%2Hz").arg(way.fu).arg(way.fo);
    default:
        return familyText(way.Filterart);
    }
}

// "Way 1 Filter type=Linkwitz-Riley,  Slope=24dB, Low-Pass , fg=2500Hz, Vu=0.0dB Phase=0°"
QString waySummary(int i, const TDCXWay& way)
{
    // Uses the same threshold of 6 as the slope check below, so a slope that gets the error line
    // is also shown as unknown here.
    const QString slope = way.FilterOrdnungdB < 6 ? QStringLiteral(" Slope= unknown, ")
                                                  : QStringLiteral(" Slope=%1dB, ").arg(way.FilterOrdnungdB);
    return GetText(texts::DcxWay) + QString::number(i) + GetText(texts::DcxFilterType) +
           familyText(way.Filterart) + QStringLiteral(", ") + slope + typeText(way) +
           QStringLiteral(", Vu=") + formatFixed(way.db, 8, 1) + QStringLiteral("dB ") +
           (way.Polung != 0 ? QStringLiteral("Phase=180°") : QStringLiteral("Phase=0°"));
}

} // namespace

int DcxBridge::DCXLoadCrossoverProjectFiles(const ProjectDocument& project, const QString& crossoverDir,
                                            UserDialogs& dialogs)
{
    setupLines.clear();
    infoLines.clear();
    setupShowsError = false;
    // Marks every way as not loaded. A way whose file is missing keeps fu 0 from this reset, and
    // DCXFWSetting skips any way with fu below 20. The other fields of such a way keep the values
    // of an earlier read.
    for (TDCXWay& way : ways)
        way.fu = 0;
    int r = 0;
    bool chebyshev = false;

    // The project's way list is indexed from 1, while the way records are indexed from 0, hence
    // ways[i - 1] below.
    for (int i = 1; i <= wayCount; ++i) {
        const QString name = project.ways[i].FWDatei;
        const QString path = crossoverFilePath(name, crossoverDir);
        if (!QFileInfo(path).isFile()) {
            const QString bare = FileNameWithoutExtension(name);
            // An empty name or "?" means no file was chosen, so only a real name that is missing
            // gets a "not found" line. That line does not change r.
            if (!bare.isEmpty() && bare != QLatin1String("?"))
                setupLines << GetText(texts::DcxFileNotFound) + path;
            continue;
        }
        // A fresh document per way: a file the reader refuses gives an unset basis and so its
        // error lines, never the figures of the way read before it.
        FWDocument document;
        readCrossoverFile(path, document, dialogs);
        TDCXWay& way = ways[i - 1];
        way = wayFromBasis(document.basis);

        const QString number = QString::number(i);
        // The checks do not depend on each other, so one way can collect several error lines. r
        // keeps the code of the last failed check: fu 15 with Filterart -1 sets -2 and then -1.
        if (way.fu <= 20) {
            setupLines << QStringLiteral("Way ") + number +
                              QStringLiteral(", Error message: Cut-off frequency f1<20Hz. Renew the "
                                             "crossover file.");
            r = -2;
        }
        if (way.fu > 20000 || way.fo > 20000) {
            setupLines << QStringLiteral("Way ") + number +
                              QStringLiteral(", Error: Cut-off frequency f1 or f2>20kHz. Renew the "
                                             "crossover file.");
            r = -3;
        }
        if (way.Filterart == -1) {
            setupLines << QStringLiteral("Way: ") + number + GetText(texts::DcxFilterTypeUnknown);
            r = -1;
        }
        if (way.FilterOrdnungdB < 6) {
            setupLines << QStringLiteral("Way: ") + number + GetText(texts::DcxSlopeUndefined);
            r = -1;
        }
        // The summary line is added even after error lines, so the user can see the figures that
        // failed.
        setupLines << waySummary(i, way);
        // Once r is negative it stays negative for all later ways, so the red marking is also kept
        // from the first failing way onward.
        if (r < 0)
            setupShowsError = true;
        if (isChebyshev(way.Filterart))
            chebyshev = true;
    }

    // Setup lines stay empty only when no way had a file and no way had a name worth reporting.
    if (setupLines.isEmpty())
        ShowErrorBox(dialogs, GetText(texts::DcxOpenProjectFirst));
    // With no error, three ways read and no missing names give three summary lines, so r = 3.
    if (r >= 0)
        r = static_cast<int>(setupLines.size());
    if (chebyshev) {
        setupLines << QStringLiteral("(x): ") + GetText(texts::DcxNoChebyshev);
        r = -1;
    }

    DCXWayCount = r;
    // More than three ways need the mono layout. One to three ways use stereo with one info line
    // per way. wayTexts has three entries, and r is at most 3 on this branch. r = 0 adds no info
    // lines.
    if (r > 3) {
        infoLines << GetText(texts::DcxMonoOnly) << GetText(texts::DcxMonoSecondDevice)
                  << GetText(texts::DcxMonoInputA);
    } else if (r >= 1) {
        infoLines << GetText(texts::DcxStereoUsed) << GetText(texts::DcxStereoInputA)
                  << GetText(texts::DcxStereoInputB);
        const TextDef wayTexts[3] = {texts::DcxStereoWay1, texts::DcxStereoWay2, texts::DcxStereoWay3};
        for (int i = 0; i < r; ++i)
            infoLines << GetText(wayTexts[i]);
    } else if (r < 0) {
        ShowErrorBox(dialogs, GetText(texts::DcxSeeSetupMessages));
    }
    return r;
}
