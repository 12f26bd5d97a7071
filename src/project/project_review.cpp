/*
 * Checks a project for missing data and writes the findings into its notes. projectReviewReport
 * walks the ways that have a driver name and lets wayFindings list, by driver type, the missing
 * T-S values, dimensions, volume and crossover file; it then adds the project-wide findings.
 * runProjectReview swaps the notes for that report while NotesBackup holds the user's notes. It
 * restores them first, so a repeated review backs up the user's notes rather than the previous
 * report.
 */
#include "project/project_review.h"

#include "project/project_texts.h"
#include "shell/user_dialogs.h"

namespace {

bool isSet(const QString& text)
{
    return !text.isEmpty() && text != QLatin1String("?");
}

// The findings of one way; empty when the way is complete.
QStringList wayFindings(const LSPtyp& way)
{
    const QString type = way.Wandler.Typ.toUpper();
    const bool radiator = type == QLatin1String("RADIATOR");
    const bool tweeterOrDome = type.startsWith(QLatin1String("TW")) || type.startsWith(QLatin1String("DM"));

    QString tsNames;
    const auto check = [&tsNames](float value, const char* name) {
        // The negated test also counts NaN as missing. Example: a woofer with fms 0 and Re 0 gives
        // "fms, Re, ", which is followed by the T-S text.
        if (!(value > 0))
            tsNames += QLatin1String(name) + QStringLiteral(", ");
    };
    const THSTyp& ts = way.THS;
    if (!tweeterOrDome) {
        check(ts.fms, "fms");
        check(ts.Qms, "qms");
        check(ts.Vas, "VAS");
        if (!radiator) {
            check(ts.Qes, "qes");
            check(ts.Qts, "qts");
        }
    }
    if (!radiator)
        check(ts.Re, "Re");

    // The T-S text closes its own line in the notes, so the other findings of the way follow on
    // the next line.
    QStringList lines;
    if (!tsNames.isEmpty())
        lines << tsNames + GetText(texts::ReviewTsIssue);

    QStringList others;
    const WandlerParTyp& frame = way.Wandler;
    if (frame.A.isEmpty() || frame.B.isEmpty() || frame.C.isEmpty() || frame.D.isEmpty() ||
        frame.Typ.isEmpty())
        others << GetText(texts::ReviewDimensionMissing);
    // RADIATOR starts with RA, so a radiator needs no volume either.
    const bool needsVolume =
        !(tweeterOrDome || type.startsWith(QLatin1String("AI")) || type.startsWith(QLatin1String("RA")));
    if (needsVolume && !(way.Gehaeuse.Volumen > 0))
        others << GetText(texts::ReviewVolumeMissing);
    if (!radiator && !isSet(way.FWDatei))
        others << GetText(texts::ReviewCrossoverMissing);
    if (!others.isEmpty())
        lines << others.join(QStringLiteral(", "));
    return lines;
}

} // namespace

void NotesBackup::restore(ProjectDocument& project)
{
    if (!lines)
        return;
    project.notes = *lines;
    lines.reset();
}

QStringList projectReviewReport(const ProjectDocument& project, int wayCount)
{
    QStringList report;
    int waysWithDriver = 0;
    for (int n = 1; n <= ProjectDocument::wayCount; ++n) {
        const LSPtyp& way = project.ways[n];
        if (!isSet(way.LSPBezeichnung))
            continue;
        ++waysWithDriver;
        QStringList lines = wayFindings(way);
        if (lines.isEmpty())
            continue;
        // Only the first line of a way gets the prefix, as in "Way 2: fms, -> T-S ...", and the
        // way's other findings follow on the next line.
        lines.first().prepend(QStringLiteral("Way %1: ").arg(n));
        report << lines;
    }
    // Example: with wayCount 3 and drivers in only two ways, the missing-drivers line is added.
    if (waysWithDriver < wayCount)
        report << GetText(texts::ReviewDriversMissing);
    if (!isSet(project.enclosureFile))
        report << GetText(texts::ReviewEnclosureMissing);
    if (report.isEmpty())
        report << GetText(texts::ReviewNoIssues);
    return report;
}

void runProjectReview(ProjectDocument& project, NotesBackup& backup, int wayCount, UserDialogs& dialogs)
{
    backup.restore(project);
    QStringList kept;
    for (const QString& line : project.notes) {
        // The backup ends at the first empty line, so notes after a blank line are not kept.
        if (line.isEmpty() || kept.size() >= NotesBackup::maxLines)
            break;
        kept << line;
    }
    // The optional holds a list even when kept is empty, so a later restore then clears the notes.
    backup.lines = kept;
    project.notes = projectReviewReport(project, wayCount);
    dialogs.information(GetText(texts::ReviewDone));
}
