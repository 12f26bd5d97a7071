/*
 * ProjectEditor works on a ProjectDocument it does not own. Every user change goes through edit():
 * it copies the project, applies a lambda, and pushes a ProjectEdit holding both copies when
 * sameProject sees a difference. Undo and redo swap whole copies in through restore, which keeps
 * the current way and the external change mark. Opening, New and saving clear the stack or mark it
 * clean. Cost calculation and notes restoring change the project while keeping an existing clean
 * state. Every change of the stack index emits projectChanged.
 */
#include "project/project_editor.h"

#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "project/project_cost.h"
#include "project/project_drivers.h"
#include "project/project_texts.h"
#include "project/project_window_texts.h"
#include "shell/app_config.h"
#include "shell/language_texts.h"
#include "shell/number_text.h"
#include "shell/recent_files.h"
#include "shell/scripted_dialogs.h"
#include "shell/shell_window_texts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// This limit counts the header row, so the user can add rows up to 19 data rows.
constexpr int maxCostRowsByHand = 20;
constexpr int notesMergeId = 1;
// Cost cells get 100 + row * 3 + column, e.g. row 4, column 2 gives 114. Each cell is kept apart
// from the notes (1) and from the default -1, which never merges.
constexpr int costCellMergeBase = 100;

// The "?" placeholder counts as no driver, just like an empty name.
bool named(const QString& text)
{
    return !text.isEmpty() && text != QLatin1String("?");
}

// Only the fields listed here decide whether a way differs. An edit that touches only other fields
// of a way pushes no command.
bool sameWay(const LSPtyp& a, const LSPtyp& b)
{
    const GehaeuseTyp& g = a.Gehaeuse;
    const GehaeuseTyp& h = b.Gehaeuse;
    return a.Dateiname == b.Dateiname && a.LSPBezeichnung == b.LSPBezeichnung && a.FWDatei == b.FWDatei &&
           a.Wandler.Typ == b.Wandler.Typ && g.Typ == h.Typ && g.Volumen == h.Volumen && g.Boxdaten == h.Boxdaten &&
           g.f1 == h.f1 && g.f2 == h.f2 && g.QBox == h.QBox && g.Daempfung == h.Daempfung &&
           g.QtsKorrekturR == h.QtsKorrekturR;
}

// A stored file name with either separator as a path of this system.
QString localPath(const QString& name)
{
    // Backslashes become slashes, e.g. "C:\proj\a.fw" becomes "C:/proj/a.fw", which Qt accepts on
    // every platform.
    return QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString roundedHz(float hz)
{
    // std::lround rounds halves away from zero, e.g. 2499.5 Hz gives "2500".
    return QString::number(std::lround(hz));
}

} // namespace

// One edit of the project: the project before and after it.
class ProjectEdit : public QUndoCommand {
public:
    // Both copies are whole projects, so each command holds two full snapshots.
    ProjectEdit(ProjectEditor& editor, const QString& name, ProjectDocument before, ProjectDocument after, int id)
        : QUndoCommand(name), m_editor(editor), m_before(std::move(before)), m_after(std::move(after)), m_id(id)
    {
    }
    void undo() override { m_editor.restore(m_before); }
    // QUndoStack::push calls redo at once, but edit() has already applied the change. So the first
    // call only sets m_applied, and later redos restore m_after.
    void redo() override
    {
        if (m_applied)
            m_editor.restore(m_after);
        m_applied = true;
    }
    int id() const override { return m_id; }
    // QUndoStack asks for a merge only with the top command and never for id -1. The older
    // m_before is kept and the newer m_after is taken, so one run of note typing undoes in a
    // single step.
    bool mergeWith(const QUndoCommand* other) override
    {
        if (other->id() != m_id)
            return false;
        m_after = static_cast<const ProjectEdit*>(other)->m_after;
        return true;
    }

private:
    ProjectEditor& m_editor;
    ProjectDocument m_before;
    ProjectDocument m_after;
    int m_id;
    bool m_applied = false;
};

// currentWay, fileName and changed are not compared, so changing only those never creates a
// command.
bool sameProject(const ProjectDocument& a, const ProjectDocument& b)
{
    for (int k = 1; k <= ProjectDocument::wayCount; ++k) {
        if (!sameWay(a.ways[k], b.ways[k]))
            return false;
    }
    return a.enclosureFile == b.enclosureFile && a.measurementFile == b.measurementFile && a.eqLeft == b.eqLeft &&
           a.eqRight == b.eqRight && a.folder == b.folder && a.notes == b.notes && a.costTable == b.costTable;
}

ProjectEditor::ProjectEditor(ProjectDocument& project, AppConfig& config, UserDialogs& dialogs, QObject* parent)
    : QObject(parent), m_project(project), m_config(config), m_dialogs(dialogs)
{
    // The constructor brings a project into the shape the editor expects: "?" for a missing
    // enclosure file, driver or crossover, and a header row in an empty cost table.
    if (m_project.enclosureFile.isEmpty())
        m_project.enclosureFile = QStringLiteral("?");
    // A way without driver shows and stores "?", as after New.
    for (int k = 1; k <= ProjectDocument::wayCount; ++k) {
        if (m_project.ways[k].LSPBezeichnung.isEmpty())
            m_project.ways[k].LSPBezeichnung = QStringLiteral("?");
        if (m_project.ways[k].FWDatei.isEmpty())
            m_project.ways[k].FWDatei = QStringLiteral("?");
    }
    if (m_project.costTable.empty())
        m_project.costTable.push_back({QString(), GetText(texts::CostPiecesHeader), QStringLiteral("Sum")});
    // Push, undo, redo, clear and merges all move or reset the index, so the views redraw after
    // each of them.
    connect(&m_undo, &QUndoStack::indexChanged, this, [this] { Q_EMIT projectChanged(); });
}

ProjectEditor::~ProjectEditor()
{
    // Disconnects the stack's signals before the members are destroyed, so the lambda capturing
    // this is not called during teardown.
    m_undo.disconnect();
}

void ProjectEditor::restore(const ProjectDocument& state)
{
    // The current way and the mark of another module's change are not part of an edit.
    const int current = m_project.currentWay;
    // A snapshot carries the currentWay and changed of the moment it was taken. Restoring them
    // here keeps undo from moving the selection or dropping another module's change mark.
    const bool changed = m_project.changed;
    m_project = state;
    m_project.currentWay = current;
    m_project.changed = changed;
}

void ProjectEditor::edit(const QString& name, const std::function<void(ProjectDocument&)>& change, int mergeId)
{
    // A full copy, compared afterwards with sameProject to decide whether anything is recorded.
    const ProjectDocument before = m_project;
    change(m_project);
    // A change that alters no stored value records nothing but still signals, so views that showed
    // an intermediate state redraw.
    if (sameProject(before, m_project)) {
        Q_EMIT projectChanged();
        return;
    }
    m_undo.push(new ProjectEdit(*this, name, before, m_project, mergeId));
}

int ProjectEditor::wayCount() const
{
    // Wege is stored 0-based: Wege 2 gives 3 ways, and a stored 7 is clamped to 5.
    return std::clamp(m_config.projekt.Wege + 1, 1, ProjectDocument::wayCount);
}

void ProjectEditor::setWayCount(int ways)
{
    ways = std::clamp(ways, 1, ProjectDocument::wayCount);
    // The number of ways lives in the config, not in the project, so it is not part of any undo
    // step.
    if (ways == wayCount())
        return;
    m_config.projekt.Wege = ways - 1;
    Q_EMIT projectChanged();
}

void ProjectEditor::setCurrentWay(int way)
{
    m_project.currentWay = std::clamp(way, 1, ProjectDocument::wayCount);
}

QString ProjectEditor::caption() const
{
    return GetText(texts::ProjectCaption) + m_project.fileName + QLatin1Char(' ');
}

// Files

std::optional<QString> ProjectEditor::askFileName(bool saving)
{
    // The dialog starts in the project folder when one is set, else in the configured project
    // path.
    const QString start = !m_project.folder.isEmpty() ? localPath(m_project.folder) : m_config.projekt.Pfad;
    if (saving) {
        const QString preset = m_project.fileName.isEmpty() ? start : m_project.fileName;
        return m_dialogs.saveFileName(QStringLiteral("Save a project file"), preset,
                                      QStringLiteral("Project (*.pr);;All (*.*)"));
    }
    return m_dialogs.openFileName(QStringLiteral("Open a project file"), start,
                                  QStringLiteral("Project / Projekt (*.pr);;All / Alle (*.*)"));
}

UserDialogs::Button ProjectEditor::CheckAenderungsflag()
{
    if (!Aenderungsflag())
        return UserDialogs::Button::Yes;
    // Any notes backup left by a review is put back before the question, so a save from here
    // writes the restored notes.
    restoreNotes();
    const UserDialogs::Button answer = m_dialogs.message(
        UserDialogs::Kind::Confirmation, GetText(texts::ProjectNotSaved) + m_project.fileName,
        UserDialogs::Buttons(UserDialogs::Button::Yes) | UserDialogs::Button::No | UserDialogs::Button::Cancel);
    // A save that did not happen keeps the changes: nothing may drop them.
    if (answer == UserDialogs::Button::Yes && !save())
        return UserDialogs::Button::Cancel;
    // Yes means saved, No means drop the changes, and Cancel (or a failed save) means stop.
    return answer;
}

bool ProjectEditor::confirmDropChanges()
{
    return CheckAenderungsflag() != UserDialogs::Button::Cancel;
}

void ProjectEditor::newProject()
{
    if (CheckAenderungsflag() == UserDialogs::Button::Cancel)
        return;
    m_project.clearValues();
    m_project.notes.clear();
    // The cost table keeps only its header row.
    m_project.costTable.resize(1);
    m_project.enclosureFile = QStringLiteral("?");
    for (int k = 1; k <= ProjectDocument::wayCount; ++k) {
        m_project.ways[k].LSPBezeichnung = QStringLiteral("?");
        m_project.ways[k].FWDatei = QStringLiteral("?");
    }
    m_project.currentWay = 1;
    m_project.changed = false;
    // A fresh project has no notes backup, no calculated rows and no history, and counts as saved.
    m_backup.lines.reset();
    m_calculatedRows = 0;
    m_undo.clear();
    m_undo.setClean();
    Q_EMIT projectChanged();
    Q_EMIT captionChanged(caption());
}

void ProjectEditor::open()
{
    if (CheckAenderungsflag() == UserDialogs::Button::Cancel)
        return;
    const auto name = askFileName(false);
    if (name && !name->isEmpty())
        openFile(*name);
}

bool ProjectEditor::openFile(const QString& fileName)
{
    // The file is read into a copy, so a failed read leaves the open project as it was.
    ProjectDocument read = m_project;
    read.notes.clear();
    read.costTable.resize(1);
    // A missing file or some other kind of file must not empty the open project.
    if (!QFileInfo(fileName).isFile() || !looksLikeProjectFile(fileName)) {
        // Only the message is shown; the open project stays untouched.
        m_dialogs.showErrorBox(QStringLiteral("IOPROJ: Error read project file, function: \"LeseProjekt"));
        return false;
    }
    if (!readProject(fileName, read, m_dialogs))
        return false;
    m_project = read;
    m_project.fileName = fileName;
    afterLoad();
    // Every row read except the header counts as calculated, e.g. 4 rows give 3. removeCostRow
    // will not remove these rows.
    m_calculatedRows = std::max(0, int(m_project.costTable.size()) - 1);
    m_project.changed = false;
    m_backup.lines.reset();
    // Undo history does not span projects, so the stack is emptied and the loaded state is the
    // clean one.
    m_undo.clear();
    m_undo.setClean();
    rememberRecent(fileName);
    Q_EMIT projectChanged();
    Q_EMIT captionChanged(caption());
    return true;
}

// The ways' drivers come from the driver database; the number of ways follows the named ways.
void ProjectEditor::afterLoad()
{
    int namedWays = 0;
    // Without a driver database, the ways keep the values read from the file and only named ways
    // are counted.
    if (m_links.drivers) {
        namedWays = takeOverProjectDrivers(m_project, *m_links.drivers);
    } else {
        for (int k = 1; k <= ProjectDocument::wayCount; ++k)
            namedWays += named(m_project.ways[k].LSPBezeichnung) ? 1 : 0;
    }
    for (int k = 1; k <= ProjectDocument::wayCount; ++k) {
        LSPtyp& way = m_project.ways[k];
        // Names emptied by a failed database lookup become "?" here.
        if (way.LSPBezeichnung.isEmpty())
            way.LSPBezeichnung = QStringLiteral("?");
        if (way.FWDatei.isEmpty())
            way.FWDatei = QStringLiteral("?");
    }
    // The count of named ways, not the index of the last one, sets the number of ways, e.g. 3
    // named gives Wege 2. With none named, the config is left as it was.
    if (namedWays > 0)
        m_config.projekt.Wege = std::min(namedWays, ProjectDocument::wayCount) - 1;
    m_project.currentWay = 1;
    if (m_project.enclosureFile.isEmpty())
        m_project.enclosureFile = QStringLiteral("?");
    if (m_links.driverPrices && m_links.articles)
        Kostenberechnung();
}

bool ProjectEditor::save()
{
    // A project without a file name goes through the Save As dialog instead.
    if (m_project.fileName.isEmpty())
        return saveAs();
    // Restores any review backup first, so the file gets the user's notes.
    restoreNotes();
    if (!writeProject(m_project.fileName, m_project, m_dialogs))
        return false;
    m_project.changed = false;
    m_undo.setClean();
    rememberRecent(m_project.fileName);
    Q_EMIT projectChanged();
    return true;
}

bool ProjectEditor::saveAs()
{
    const auto name = askFileName(true);
    if (!name || name->trimmed().isEmpty())
        return false;
    QString file = *name;
    // A name without extension gets ".pr", e.g. "box" becomes "box.pr"; "box.v2" is kept as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pr");
    restoreNotes();
    if (!writeProject(file, m_project, m_dialogs))
        return false;
    m_project.fileName = file;
    m_project.changed = false;
    m_undo.setClean();
    rememberRecent(file);
    Q_EMIT projectChanged();
    Q_EMIT captionChanged(caption());
    return true;
}

void ProjectEditor::rememberRecent(const QString& fileName)
{
    rememberRecentFile(m_config.projekt.Recent, fileName);

}

QStringList ProjectEditor::recentFiles() const
{
    return recentFileList(m_config.projekt.Recent);
}

// Ways

bool ProjectEditor::hasDriver(int way) const
{
    // at() throws for a way outside 0 to 5.
    return named(m_project.ways.at(way).LSPBezeichnung);
}

void ProjectEditor::clearWay(int way)
{
    // The name becomes "?" and the volume 0; files and enclosure type stay.
    edit(tr("Clear way %1").arg(way), [way](ProjectDocument& p) {
        LSPtyp& w = p.ways[way];
        w.LSPBezeichnung = QStringLiteral("?");
        w.Gehaeuse.Volumen = 0;
    });
    // This only sets the flag read through costRequested; the table itself is recalculated when
    // Kostenberechnung runs.
    requestCostCalculation();
}

void ProjectEditor::deleteDriverName(int way)
{
    edit(tr("Delete driver of way %1").arg(way), [way](ProjectDocument& p) { p.ways[way].LSPBezeichnung = QStringLiteral("?"); });
}

void ProjectEditor::deleteVolume(int way)
{
    edit(tr("Delete volume of way %1").arg(way), [way](ProjectDocument& p) {
        p.ways[way].Gehaeuse.Volumen = 0;
        p.ways[way].Gehaeuse.Boxdaten.clear();
    });
}

void ProjectEditor::deleteCrossover(int way)
{
    edit(tr("Delete crossover of way %1").arg(way), [way](ProjectDocument& p) { p.ways[way].FWDatei = QStringLiteral("?"); });
}

void ProjectEditor::removeFromCurrentWay(Removal what)
{
    const int way = m_project.currentWay;
    edit(tr("Remove from way %1").arg(way), [way, what](ProjectDocument& p) {
        LSPtyp& w = p.ways[way];
        switch (what) {
        case Removal::Driver:
            w.LSPBezeichnung = QStringLiteral("?");
            w.Wandler.Typ.clear();
            break;
        case Removal::Enclosure:
            w.Gehaeuse.Typ = GehaeuseTyp::noEnclosure;
            break;
        case Removal::Crossover:
            w.FWDatei = QStringLiteral("?");
            break;
        }
    });
    requestCostCalculation();
}

void ProjectEditor::takeOverDriver(const LSPtyp& driver)
{
    const int way = m_project.currentWay;
    // The lambda captures driver by reference, which is safe because edit calls it before
    // returning.
    edit(tr("Take over %1 into way %2").arg(driver.LSPBezeichnung).arg(way), [&](ProjectDocument& p) {
        LSPtyp& w = p.ways[way];
        // The way keeps its own files and box; the driver's name, parameters and frame come over.
        w.LSPBezeichnung = driver.LSPBezeichnung;
        w.THS = driver.THS;
        w.Wandler = driver.Wandler;
    });
    // A driver taken into a way beyond the shown count widens the count to that way.
    if (way > wayCount())
        setWayCount(way);
    requestCostCalculation();
}

void ProjectEditor::rearrange()
{
    // First, gaps are closed: each empty way takes the next named way after it, which is reset to
    // an empty "?" entry. Names A, ?, B, ?, C become A, B, C, ?, ?.
    edit(tr("Rearrange"), [this](ProjectDocument& p) {
        auto hasDriverIn = [&p](int k) { return named(p.ways[k].LSPBezeichnung); };
        for (int q = 1; q < ProjectDocument::wayCount; ++q) {
            if (hasDriverIn(q))
                continue;
            for (int r = q + 1; r <= ProjectDocument::wayCount; ++r) {
                if (!hasDriverIn(r))
                    continue;
                p.ways[q] = p.ways[r];
                LSPtyp& moved = p.ways[r];
                moved = LSPtyp{};
                moved.LSPBezeichnung = QStringLiteral("?");
                moved.FWDatei = QStringLiteral("?");
                break;
            }
        }
        int last = 0;
        // last is the number of leading named ways after the gaps are closed.
        while (last < ProjectDocument::wayCount && hasDriverIn(last + 1))
            ++last;
        std::vector<std::pair<double, LSPtyp>> sorted;
        for (int k = 1; k <= last; ++k) {
            const auto size = parseNumberText(p.ways[k].Wandler.A);
            if (!size) {
                // Returning here leaves the gaps closed but unsorted, and edit still records that
                // change.
                m_dialogs.showErrorBox(QStringLiteral("Error: Sort not possible!"));
                return;
            }
            sorted.emplace_back(*size, p.ways[k]);
        }
        // The sort is stable, so ways with equal sizes keep their order.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (int k = 1; k <= last; ++k)
            p.ways[k] = sorted[k - 1].second;
    });
    // The number of ways becomes the highest way with a driver, at least 1.
    int last = 1;
    for (int k = 1; k <= ProjectDocument::wayCount; ++k) {
        if (hasDriver(k))
            last = k;
    }
    setWayCount(last);
}

bool ProjectEditor::volumeApplies(const LSPtyp& way)
{
    // These prefixes are compared as they stand on the upper-cased type; any of them, or
    // "RADIATOR", means the way has no volume.
    const QString type = way.Wandler.Typ.toUpper();
    const QString head = type.left(2);
    return type != QLatin1String("RADIATOR") && head != QLatin1String("TW") && head != QLatin1String("DM") &&
           head != QLatin1String("AI");
}

bool ProjectEditor::crossoverApplies(const LSPtyp& way)
{
    return way.Wandler.Typ.toUpper() != QLatin1String("RADIATOR");
}

QString ProjectEditor::volumeLine(int way) const
{
    const LSPtyp& w = m_project.ways.at(way);
    if (w.Wandler.Typ.toUpper() == QLatin1String("RADIATOR"))
        return GetText(texts::RadiatorVolume);
    // A volume below 0.1 litres is shown as not applicable.
    if (!volumeApplies(w) || w.Gehaeuse.Volumen < 0.1f)
        return QStringLiteral("n/a");
    return QStringLiteral("Vol(Ltr)=") + formatFixed(w.Gehaeuse.Volumen, 15, 2) + QLatin1Char(',') +
           enclosureTypeName(w.Gehaeuse.Typ, languageTexts().isLoaded()) + QLatin1Char(',') + w.Gehaeuse.Boxdaten;
}

QString ProjectEditor::crossoverPath(int way, bool againstProjectFolder) const
{
    const QString name = localPath(m_project.ways.at(way).FWDatei);
    if (!named(name))
        return QString();
    // A name that includes a folder is used unchanged. A bare name is joined to a folder, e.g.
    // "hp.fw" in "C:/proj/" gives "C:/proj/hp.fw".
    if (QFileInfo(name).fileName() != name)
        return name;
    const QString folder = againstProjectFolder && !m_project.folder.isEmpty() ? localPath(m_project.folder)
                                                                                : m_config.fwEditor.Pfad;
    return QDir(folder).filePath(name);
}

QString ProjectEditor::crossoverSummary(int way) const
{
    // A FWDatei of fewer than 2 characters, such as "?" or empty, has no file to summarise.
    if (way > wayCount() || m_project.ways.at(way).FWDatei.size() < 2)
        return QString();
    const QString path = crossoverPath(way, false);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QString();
    FWDocument document;
    // The file is read through its own ScriptedDialogs, not through the editor's dialogs.
    ScriptedDialogs quiet;
    if (readCrossoverFile(path, document, quiet) == FWReadResult::Refused)
        return QString();
    const TFWBasis& b = document.basis;
    // Type 1 shows only fu with a rising slope and type 2 a falling one; any other value shows
    // both fu and fo.
    if (document.filterTypeByte == 1)
        return roundedHz(b.fu) + QStringLiteral(" /¯");
    if (document.filterTypeByte == 2)
        return QStringLiteral("¯\\ ") + roundedHz(b.fu);
    return roundedHz(b.fu) + QStringLiteral(" /¯\\ ") + roundedHz(b.fo);
}

// Cost table

void ProjectEditor::Kostenberechnung()
{
    // The request is consumed even when no calculation is possible without the price sources.
    m_costRequest = false;
    if (!m_links.driverPrices || !m_links.articles)
        return;
    CostSettings settings;
    settings.crossoverDir = m_config.fwEditor.Pfad;
    settings.enclosureDir = m_config.gehaeuse.Pfad;
    // The table follows the project's drivers and files: not an edit of the user's.
    const bool wasClean = m_undo.isClean();
    // The table is rewritten in m_project directly, with no undo command; the result is the number
    // of calculated rows.
    m_calculatedRows = ::Kostenberechnung(m_project, settings, *m_links.driverPrices, *m_links.articles, m_dialogs);
    // Keeps the clean state; a stack that was already dirty stays dirty.
    if (wasClean)
        m_undo.setClean();
    Q_EMIT projectChanged();
}

double ProjectEditor::costTotal() const
{
    return costTableTotal(m_project);
}

QString ProjectEditor::totalText() const
{
    return formatFixed(costTotal(), 15, 2) + QLatin1Char(' ') + m_config.system.Waehrung;
}

void ProjectEditor::insertCostRow()
{
    const int rows = int(m_project.costTable.size());
    // Only a header row means no calculation has filled the table yet.
    if (rows <= 1) {
        m_dialogs.showErrorBox(GetText(texts::StartCostFirst));
        return;
    }
    // With 20 rows, header included, no more rows are added by hand.
    if (rows >= maxCostRowsByHand) {
        m_dialogs.showErrorBox(GetText(texts::NoFurtherInput));
        return;
    }
    edit(tr("Insert cost row"), [](ProjectDocument& p) { p.costTable.push_back(CostRow{}); });
}

void ProjectEditor::removeCostRow()
{
    if (m_project.costTable.size() <= 1)
        return;
    const CostRow& last = m_project.costTable.back();
    // The question comes before the check, so a calculated row is kept even after Yes.
    if (!m_dialogs.askYesNo(GetText(texts::RemoveCostRowQuestion) + QLatin1Char('\n') + last[0] + QLatin1Char('/') +
                            last[2]))
        return;
    // With 5 rows and 4 calculated, 5 - 1 <= 4 and the row stays.
    if (int(m_project.costTable.size()) - 1 <= m_calculatedRows)
        return; // a calculated row stays
    edit(tr("Remove cost row"), [](ProjectDocument& p) { p.costTable.pop_back(); });
}

void ProjectEditor::setCostCell(int row, int column, const QString& text)
{
    // Cells outside the table are ignored.
    if (row < 0 || row >= int(m_project.costTable.size()) || column < 0 || column > 2)
        return;
    // Each cell has its own merge id, so repeated edits of one cell merge, while a different cell
    // starts a new undo step.
    edit(tr("Edit cost table"), [&](ProjectDocument& p) { p.costTable[row][column] = text; },
         costCellMergeBase + row * 3 + column);
}

// Notes

void ProjectEditor::setNotes(const QStringList& lines)
{
    // All note edits share one merge id, so consecutive edits collapse into one undo step.
    edit(tr("Edit notes"), [&](ProjectDocument& p) { p.notes = lines; }, notesMergeId);
}

void ProjectEditor::review()
{
    // The review works on the snapshot copy together with the editor's notes backup, and its
    // result is recorded as one command.
    edit(tr("Review"), [this](ProjectDocument& p) { runProjectReview(p, m_backup, wayCount(), m_dialogs); });
}

void ProjectEditor::restoreNotes()
{
    // Without a backup nothing is changed and nothing is recorded.
    if (!m_backup.lines)
        return;
    const bool wasClean = m_undo.isClean();
    // Recorded as a command but with the clean state kept, since this only returns what a review
    // set aside.
    edit(tr("Restore notes"), [this](ProjectDocument& p) { m_backup.restore(p); });
    if (wasClean)
        m_undo.setClean();
}

// Box-wide files

void ProjectEditor::setMeasurementFile(const QString& file)
{
    edit(tr("Measurement file"), [&](ProjectDocument& p) { p.measurementFile = file; });
}

void ProjectEditor::setEqFile(bool right, const QString& file)
{
    edit(tr("Equalizer file"), [&](ProjectDocument& p) { (right ? p.eqRight : p.eqLeft) = file; });
}

void ProjectEditor::setFolder(const QString& folder)
{
    edit(tr("Project folder"), [&](ProjectDocument& p) { p.folder = folder; });
}

void ProjectEditor::setEnclosureFile(const QString& file)
{
    // An empty name is stored as "?", the same placeholder as after New.
    edit(tr("Enclosure file"), [&](ProjectDocument& p) { p.enclosureFile = file.isEmpty() ? QStringLiteral("?") : file; });
    requestCostCalculation();
}
