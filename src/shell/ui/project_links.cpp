/*
 * Wires the project window to the other module windows and to the diagram. connectProjectWindow
 * fills ProjectEditorLinks and ProjectWindowLinks with lambdas that reach the other windows
 * through the ShellWindows in m_windows. The lambdas capture that ShellWindows by reference and
 * the project window by pointer, so they rely on both outliving the links. showMeasurementFile
 * puts a measurement into the diagram and/or hands it to the measurement program. openStartFiles
 * opens files given at start by their suffix.
 */
#include "shell/ui/desktop_shell.h"

#include "crossover/fw_file.h"
#include "crossover/measured_driver.h"
#include "crossover/simulation_run.h"
#include "crossover/ui/crossover_window.h"
#include "db/ui/driver_database_window.h"
#include "diagram/curve_file.h"
#include "diagram/diagram_model.h"
#include "diagram/ui/diagram_window.h"
#include "enclosure/ui/enclosure_calculator_window.h"
#include "enclosure/ui/enclosure_editor_window.h"
#include "eq/ui/equalizer_window.h"
#include "eq/eq_file.h"
#include "eq/eq_setup.h"
#include "enclosure/enclosure_document.h"
#include "links/view_mess_data.h"
#include "project/project_window_texts.h"
#include "project/ui/cloud_files_page.h"
#include "project/ui/project_window.h"
#include "shell/scripted_dialogs.h"
#include "shell/ui/module_window.h"
#include "db/ui/article_database_window.h"

#include <QFileInfo>

// The paths between the project window and the module windows it leads to: the way buttons,
// the driver database's take-over, the summed response and the crossovers of the project print.

namespace {

// A name counts as set only when it is not empty and not "?".
bool named(const QString& text)
{
    return !text.isEmpty() && text != QLatin1String("?");
}

// Diagram channel short texts are cut to this many characters.
constexpr int channelNameLength = 18;

} // namespace

void DesktopShell::connectProjectWindow()
{
    ShellWindows& w = *m_windows;
    ProjectWindow* project = w.project.get();
    ProjectEditor& editor = project->editor();
    ProjectEditorLinks editorLinks;
    // Drivers and driver prices both come from the same driver database.
    editorLinks.drivers = &w.driverDatabase->database();
    editorLinks.driverPrices = &w.driverDatabase->database();
    editorLinks.articles = &w.articleDatabase->database();
    editor.setLinks(editorLinks);
    // The lambda reads the current way's LSPBezeichnung at call time, so it follows later changes
    // to the project.
    w.driverDatabase->setProjectDriverSource(
        [project] { return project->project().ways[project->project().currentWay].LSPBezeichnung; });
    w.driverDatabase->setMeasurementViewer([this](const QString& file) { showMeasurementFile(file); });

    ProjectWindowLinks links;
    // Every window in this list must exist, since bringWindowDown does not check for null. The
    // project window, the driver database and the 3D view are not touched.
    links.minimiseOthers = [&w] {
        for (QWidget* window : std::initializer_list<QWidget*>{w.enclosureEditor.get(), w.crossoverEditor.get(),
                                                               w.enclosureCalculator.get(), w.articleDatabase.get(),
                                                               w.equalizer.get(), w.diagram.get()})
            bringWindowDown(window);
    };
    // Shows every record and, when the way's driver name is set, moves to it by "BEZ". The
    // take-over callback passes the chosen driver to the project editor and brings the project
    // window back to the front.
    links.showDriver = [&w, project](int way) {
        DriverDatabaseWindow* db = w.driverDatabase.get();
        db->showAll();
        const QString name = project->project().ways[way].LSPBezeichnung;
        if (named(name))
            db->database().GeheZumDatensatz(QStringLiteral("BEZ"), name, true, true);
        db->offerTakeOver(
            [project](const LSPtyp& driver) {
                project->editor().takeOverDriver(driver);
                bringWindowUp(project, true);
            },
            true);
        bringWindowUp(db, true);
    };
    // First selects the way's driver in the database, then opens the way's crossover file in mode
    // "x" if it exists. Otherwise it starts a new crossover and copies TS data. The missing-file
    // error appears only when FWDatei has a set base name, so a way whose FWDatei is empty or "?"
    // starts a new crossover silently.
    links.openCrossover = [this, &w, project](int way) {
        CrossoverWindow* xo = w.crossoverEditor.get();
        CrossoverEditor& e = xo->editor();
        const LSPtyp& entry = project->project().ways[way];
        w.driverDatabase->database().GeheZumDatensatz(QStringLiteral("BEZ"), entry.LSPBezeichnung, true, true);
        const QString path = project->editor().crossoverPath(way, true);
        e.setEditorMode(QStringLiteral("x"));
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            e.openFile(path);
        } else {
            if (named(QFileInfo(entry.FWDatei).completeBaseName()))
                m_dialogs->showErrorBox(GetText(texts::CrossoverFileMissing) + path);
            e.acNewExecute();
            xo->CopyTSData();
        }
        bringWindowUp(xo, true);
    };
    // The driver is handed over only when the lookup succeeds. The calculator comes up either way,
    // and the driver database goes down.
    links.openBoxCalculator = [&w, project](int way) {
        DriverDatabase& drivers = w.driverDatabase->database();
        // The calculator takes the way's driver from the database's record of it.
        if (drivers.GeheZumDatensatz(QStringLiteral("BEZ"), project->project().ways[way].LSPBezeichnung, false, true))
            w.enclosureCalculator->takeOverDriver(drivers.selectedDriver());
        bringWindowUp(w.enclosureCalculator.get(), true);
        bringWindowDown(w.driverDatabase.get());
    };
    links.openEnclosure = [&w, project] {
        EnclosureEditorWindow* editor = w.enclosureEditor.get();
        const QString file = project->project().enclosureFile;
        // The project's enclosure file replaces the drawing after the unsaved-changes question.
        if (named(file) && file != editor->document().EnclosureFileName && QFileInfo(file).isFile() &&
            editor->confirmDropChanges())
            editor->GehDateiAnzeigen(file);
        bringWindowUp(editor, true);
    };
    // Returns false at once without a simulation. Otherwise it first empties every user channel so
    // that curves from an earlier run vanish. A way whose file is refused, or whose simulation
    // fails, is skipped. The sum is drawn only if at least one way ran, using the document of the
    // last way read. The diagram comes up even when nothing ran.
    links.simulateSum = [this, &w, project](const std::vector<WaySimulation>& ways) {
        CrossoverSimulation* simulation = w.crossoverEditor->simulation();
        if (!simulation)
            return false;
        DiagramModel& diagram = *m_documents->diagram;
        for (int k = DiagramModel::firstUserChannel; k <= DiagramModel::lastUserChannel; ++k)
            diagram.del(k);
        SimulationChoice choice;
        choice.autoY = m_config.fwEditor.SimuYAuto;
        FWDocument document;
        bool ran = false;
        for (const WaySimulation& way : ways) {
            document = FWDocument{};
            if (readCrossoverFile(way.crossoverFile, document, *m_dialogs) == FWReadResult::Refused)
                continue;
            // A way with measured files sums its measured response.
            useWayMeasurements(document, project->project().ways[way.way].Dateiname);
            choice.channel = way.way;
            if (!simulation->StartSimu(document, choice, *m_dialogs))
                continue;
            // A driver name longer than 18 characters keeps only its first 18 as the channel's
            // short text.
            diagram.channel(way.way).setShortText(way.driverName.left(channelNameLength));
            diagram.Longtxt = project->project().fileName;
            ran = true;
        }
        if (ran)
            simulation->ZeigeSummenFrequenzganz(document, choice, *m_dialogs);
        bringWindowUp(w.diagram.get(), true);
        return ran;
    };
    // Part lists are printed after the circuit diagrams, and only when asked for.
    links.printCrossovers = [&w](PrintJobs& jobs, const Seitenparameter& page, const QString& author,
                                 bool partLists) {
        w.crossoverEditor->PrintSchaltbilder(jobs, page, author);
        if (partLists)
            w.crossoverEditor->printProjectPartLists(jobs, page, author);
    };
    links.viewMeasurement = [this](const QString& file) { showMeasurementFile(file); };
    links.openEqualizerFile = [&w](const QString& file) {
        w.equalizer->FileRead(file);
        bringWindowUp(w.equalizer.get(), true);
    };
    project->setLinks(std::move(links));
    project->setCloudPage(new CloudFilesPage(m_config, m_environment.remote, *m_dialogs));
    // The crossover editor gets the project document, plus a callback that refreshes the project
    // window after it changes the project.
    w.crossoverEditor->setProject(&m_documents->project, [project] { project->refresh(); });
    w.enclosureCalculator->setProject(&editor, [project] { bringWindowUp(project, true); });
}

// A measurement file that is a curve file is drawn into the diagram: into the first empty channel,
// else the current one. The measurement program is started with it as well when it is installed;
// a file the diagram cannot read goes to the measurement program alone (with its messages).
void DesktopShell::showMeasurementFile(const QString& file)
{
    // The loop runs from the last user channel down to the first, and each empty channel
    // overwrites the choice, so it ends on the lowest-numbered empty one. For example, with
    // channels 2 and 4 empty it picks 2. With none empty, the current channel xykanal is used.
    DiagramModel& diagram = *m_documents->diagram;
    int channel = diagram.xykanal;
    for (int k = DiagramModel::lastUserChannel; k >= DiagramModel::firstUserChannel; --k) {
        if (diagram.channel(k).DATAxCount == 0)
            channel = k;
    }
    ScriptedDialogs quiet; // a file of another kind is not the diagram's to report
    // On success the channel is made visible, redrawn and shown. The function then returns unless
    // the measurement program exists as a file, in which case it also starts. A file the diagram
    // cannot import goes straight to ViewMessData.
    if (importCurveIntoChannel(diagram, channel, file, quiet)) {
        diagram.channel(channel).DATAVISIBLE = true;
        diagram.redraw();
        bringWindowUp(m_windows->diagram.get(), true);
        if (!QFileInfo(m_config.system.MessSoftware).isFile())
            return;
    }
    ViewMessData(m_config.system.MessSoftware, file, *m_dialogs);
}

// Returns how many files opened successfully. A missing file or an unknown suffix is reported and
// skipped. The suffix is compared in lower case, so "x.PR" counts as a project.
int DesktopShell::openStartFiles(const QStringList& files)
{
    ShellWindows& w = *m_windows;
    int opened = 0;
    for (const QString& file : files) {
        const QString suffix = QFileInfo(file).suffix().toLower();
        if (!QFileInfo(file).isFile()) {
            m_dialogs->showErrorBox(QStringLiteral("File not found: ") + file);
            continue;
        }
        bool ok = false;
        QWidget* window = nullptr;
        if (suffix == QLatin1String("pr")) {
            ok = w.project->editor().openFile(file);
            window = w.project.get();
        } else if (suffix == QLatin1String("fwd")) {
            ok = w.crossoverEditor->editor().ZeigeDatei(file);
            window = w.crossoverEditor.get();
        } else if (suffix == QLatin1String("geh")) {
            ok = w.enclosureEditor->GehDateiAnzeigen(file);
            window = w.enclosureEditor.get();
        } else if (suffix == QLatin1String("eqs")) {
            // Only the equalizer gets an error message here when reading fails; for the other
            // three kinds a failed open adds no message in this function.
            ok = w.equalizer->FileRead(file);
            if (!ok)
                m_dialogs->showErrorBox(QStringLiteral("Invalid equalizer file: ") + file);
            window = w.equalizer.get();
        } else {
            m_dialogs->showErrorBox(QStringLiteral("Corvana does not open this kind of file: ") + file);
            continue;
        }
        // A window comes up only when its file opened.
        if (ok) {
            ++opened;
            bringWindowUp(window, true);
        }
    }
    return opened;
}
