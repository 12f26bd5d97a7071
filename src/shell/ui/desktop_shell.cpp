/*
 * Drives the desktop program from start-up through wiring to shutdown. start keeps a fixed order:
 * splash, main window and its event-filter placer, dialogs, German texts, configuration,
 * reachability, documents, main-window placement and provisioning; then the module windows are
 * created, cross-linked, placed and handed to the main window, and only then does the splash
 * close. Every step appends to m_trace through note, so the order can be checked. On shutdown,
 * closeQuery runs first, then the closing signal writes the configuration, and then run's exit
 * slot ends the loop. The destructor drops the module windows before the objects they point into.
 */
#include "shell/ui/desktop_shell.h"

#include "db/db_window_texts.h"
#include "remote/cloud_sync.h"
#include "remote/remote_database_deletions.h"
#include "remote/sync_window.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QProgressDialog>
#include <QTranslator>

#include "crossover/ui/crossover_assistant_window.h"
#include "crossover/ui/crossover_window.h"
#include "crossover/ui/part_picker_window.h"
#include "db/driver_import.h"
#include "db/ui/article_database_window.h"
#include "db/ui/driver_database_window.h"
#include "diagram/diagram_model.h"
#include "diagram/ui/curve_math_dialog.h"
#include "diagram/ui/diagram_window.h"
#include "diagram/ui/measurement_window.h"
#include "enclosure/ui/enclosure_assistant_window.h"
#include "enclosure/ui/enclosure_calculator_window.h"
#include "enclosure/ui/enclosure_editor_window.h"
#include "enclosure/ui/view_3d_window.h"
#include "eq/ui/equalizer_window.h"
#include "project/ui/project_window.h"
#include "shell/app_paths.h"
#include "shell/language_texts.h"
#include "shell/print_activity.h"
#include "shell/provisioning.h"
#include "shell/shell_texts.h"
#include "shell/shipped_data.h"
#include "shell/ui/main_window.h"
#include "shell/ui/module_window.h"
#include "shell/ui/qt_user_dialogs.h"
#include "shell/ui/settings_dialog.h"
#include "shell/ui/startup_splash.h"
#include "shell/ui/widget_translation.h"
#include "shell/ui/window_placer.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

namespace {

const QString kPleaseWait = QStringLiteral("Please wait...");

QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, a 1920×1080 area is assumed so that placement still has bounds.
    return screen ? screen->availableGeometry().size() : QSize(1920, 1080);
}

void placeAt(QWidget* window, int left, int top)
{
    const QSize screen = screenSize();
    // Each stored coordinate passes through checkscreen with its axis letter and the available
    // screen size before the move.
    window->move(checkscreen(QLatin1Char('L'), left, screen.width(), screen.height()),
                 checkscreen(QLatin1Char('T'), top, screen.width(), screen.height()));
}

void replaceItems(QComboBox* box, const QStringList& items)
{
    box->clear();
    box->addItems(items);
    // Selects the first of the new items, so the box shows a choice rather than keeping a stale
    // index.
    box->setCurrentIndex(0);
}

} // namespace

// The diagram model comes from DiagramModel::create; the other documents are plain members built
// by default.
ShellDocuments::ShellDocuments() : diagram(DiagramModel::create())
{
}
ShellDocuments::~ShellDocuments() = default;
ShellWindows::ShellWindows() = default;
ShellWindows::~ShellWindows() = default;

DesktopShell::DesktopShell(UserDialogs* dialogs) : m_dialogs(dialogs)
{
}

// The reset runs before the members are destroyed. Without it, m_remoteDeletions and m_syncWindow,
// declared after m_windows, would be destroyed while the database windows still hold pointers to
// them.
DesktopShell::~DesktopShell()
{
    // The module windows go before the documents they show.
    m_windows.reset();
}

void DesktopShell::note(const QString& step)
{
    m_trace << step;
}

void DesktopShell::setSplashText(const QString& text)
{
    // Needs m_splash to exist, so it can only be called inside start, between the splash's
    // creation and its reset.
    m_splash->setInfoText(text);
    note(QStringLiteral("splash: ") + text);
}

// Qt's own buttons and dialogs (Yes/No, Cancel, the file dialogs) from Qt's shipped German
// translation; without it installed they stay English.
void DesktopShell::installQtGermanTexts()
{
    auto translator = std::make_unique<QTranslator>();
    // Looks for Qt's qtbase catalogue for German (Germany) in Qt's translations folder. If none
    // loads, nothing is installed and the translator is discarded.
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    // The installed translator must outlive its installation, so the shell keeps it for the rest
    // of its life.
    m_qtTranslator = std::move(translator);
}

void DesktopShell::start(const StartupEnvironment& environment)
{
    m_environment = environment;
    m_splash = std::make_unique<StartupSplash>();
    m_splash->show();
    setSplashText(kPleaseWait);

    m_main = std::make_unique<MainWindow>();
    note(QStringLiteral("create TMain"));
    m_placer = std::make_unique<WindowPlacer>(m_main.get());
    QCoreApplication::instance()->installEventFilter(m_placer.get());
    // Dialogs passed in by the caller take precedence. The shell's own QtUserDialogs is parented
    // to the main window, so it can only be made after m_main exists.
    if (!m_dialogs) {
        m_ownDialogs = std::make_unique<QtUserDialogs>(m_main.get());
        m_dialogs = m_ownDialogs.get();
    }
    if (m_environment.german) {
        // Loaded before checkReachability, whose error text goes through GetText.
        LoadLanguageFile(QStringLiteral("DE.txt"), false, *m_dialogs);
        note(QStringLiteral("language file"));
        installQtGermanTexts();
    }
    readConfiguration();
    checkReachability();
    // Reads the configuration, so it must come after readConfiguration.
    m_main->setUserId(m_config.system.Spkey[1]);
    note(QStringLiteral("caption: ") + m_main->windowTitle());
    m_documents = std::make_unique<ShellDocuments>();
    note(QStringLiteral("documents"));
    // Slot 0 of FormL/FormT belongs to the main window; the module windows use slots 1 to 7.
    placeAt(m_main.get(), m_config.system.FormL[0], m_config.system.FormT[0]);
    note(QStringLiteral("place TMain"));
    provisionFiles();

    // The windows must exist before they are placed and before connectMainWindow hands them to the
    // main window.
    createModuleWindows();
    placeModuleWindows();
    connectMainWindow();

    // The splash closes only after everything is wired. m_started is set last, so a
    // synchronisation during start-up shows no "no remote database" message.
    m_splash->close();
    m_splash.reset();
    note(QStringLiteral("splash closed"));
    m_main->show();
    note(QStringLiteral("show TMain"));
    m_started = true;
}

void DesktopShell::readConfiguration()
{
    AppConfig previous = defaultConfig(m_environment.context);
    ConfigStore store;
    // The previous configuration file is read into a throwaway copy, used only for its driver and
    // article database file names.
    store.openKey(previousConfigFile(), false);
    readconfig(previous, store, m_environment.context);
    note(QStringLiteral("configuration: previous"));

    // m_config starts again from the defaults, so only the two file names are carried over from
    // the previous file before the current file is read over them.
    m_config = defaultConfig(m_environment.context);
    m_config.PreviousDriverDatabase = previous.datenbank.Datei;
    m_config.PreviousArticleDatabase = previous.bauteilDB.Datei;
    store.openKey(currentConfigFile());
    readconfig(m_config, store, m_environment.context);
    // Set after reading, so the running program's version replaces any stored value.
    m_config.system.Build = m_environment.context.version;
    note(QStringLiteral("configuration: current"));
}

void DesktopShell::checkReachability()
{
    const std::optional<bool> reached =
        m_environment.reachability ? m_environment.reachability() : std::nullopt;
    m_config.InternetAvailable = reached.value_or(false);
    if (reached && !*reached)
        ShowErrorBox(*m_dialogs, GetText(texts::InternetDisconnected));
    note(QStringLiteral("reachability"));
}

void DesktopShell::provisionFiles()
{
    // With provisioning turned off in the environment, nothing is created and nothing is noted.
    if (!m_environment.provision)
        return;
    QString error;
    // Both provisioning calls share one error string and both always run; at most one message
    // follows.
    provisionDocuments(m_environment.context.documentsDir, m_environment.context.programDir, &error);
    provisionDatabases(m_config, shippedDatabaseDir(), &error);
    if (!error.isEmpty())
        ShowErrorBox(*m_dialogs, QStringLiteral("Folder or file can not be created: ") + error);
    note(QStringLiteral("provision"));
}

template <typename Window, typename... Args> std::unique_ptr<Window> DesktopShell::create(Args&&... args)
{
    // Forwards the arguments to the window's constructor and notes its object name, so the trace
    // lists windows in creation order.
    auto window = std::make_unique<Window>(std::forward<Args>(args)...);
    note(QStringLiteral("create ") + window->objectName());
    return window;
}

void DesktopShell::createModuleWindows()
{
    m_windows = std::make_unique<ShellWindows>();
    ShellWindows& w = *m_windows;
    ShellDocuments& d = *m_documents;

    SetupLinks links;
    links.standardKeySuffix = QString::fromLatin1(spkKeyDefaultSuffix);
    // The suffix setter always reports success.
    links.setKeySuffix = [](const QString& suffix) {
        setSpkKeySuffix(suffix);
        return true;
    };
    // The database windows are made after the settings dialog; it reaches them through
    // `links`, filled in below.
    w.setup = new SettingsDialog(m_config, *m_dialogs, links, m_main.get());
    note(QStringLiteral("create ") + w.setup->objectName());
    w.diagram = create<ResponseDiagramWindow>(*d.diagram, *m_dialogs);
    // The curve-mathematics dialog and the measurement window come from the diagram window rather
    // than from create, so they are noted here by hand.
    w.curveMath = w.diagram->curveMathDialog();
    note(QStringLiteral("create ") + w.curveMath->objectName());
    w.measurementValues = w.diagram->measurementWindow();
    note(QStringLiteral("create ") + w.measurementValues->objectName());
    w.project = create<ProjectWindow>(d.project, m_config, *m_dialogs);

    setSplashText(QStringLiteral("Driver: Sync. with database..."));
    // spare[0] is the driver database's selected-driver slot; the enclosure editor reads the same
    // slot through setDriverSource.
    w.driverDatabase = create<DriverDatabaseWindow>(m_config, *m_dialogs, d.spare[0]);
    // Needs the driver database window, and has to run before the article database reads
    // m_remoteDeletions.
    connectRemoteDatabase();
    // Without its database the driver catalogue cannot be synchronised for the rest of the run.
    if (!w.driverDatabase->SetDataBaseFile(m_config.datenbank.Datei))
        m_config.system.CloudSync = 0;
    w.partPicker = create<PartPickerWindow>();
    w.crossoverAssistant = create<CrossoverAssistantWindow>();
    w.view3d = create<View3DWindow>(m_config, *m_dialogs);

    setSplashText(QStringLiteral("Article: Sync with database..."));
    w.articleDatabase = create<ArticleDatabaseWindow>(m_config, *m_dialogs);
    w.articleDatabase->setRemoteDeletions(m_remoteDeletions.get());
    w.articleDatabase->setSynchronisation([this] { synchroniseArticles(); });
    w.articleDatabase->SetDataBaseFile(m_config.bauteilDB.Datei);
    // CloudSync may already have been cleared at the driver step, so a failed driver database also
    // leaves the article caption and both windows' cloud sync off.
    w.articleDatabase->renewCaption(m_config.system.CloudSync > 0 && m_config.InternetAvailable);
    w.partPicker->setArticleDatabase(&w.articleDatabase->database());
    w.partPicker->setAssistantWindow(w.crossoverAssistant.get());

    setSplashText(kPleaseWait);
    w.enclosureAssistant = create<EnclosureAssistantWindow>();
    w.crossoverEditor = create<CrossoverWindow>(d.crossover, m_config, *m_dialogs);
    w.crossoverEditor->setDiagram(*d.diagram, w.diagram.get());
    w.crossoverEditor->setPartPicker(w.partPicker.get());
    w.crossoverEditor->setDriverDatabase(&w.driverDatabase->database());
    w.crossoverEditor->setArticles(&w.articleDatabase->database());
    w.crossoverAssistant->connectEditor(*w.crossoverEditor, m_config, *m_dialogs);
    w.crossoverAssistant->setDriverDatabase(&w.driverDatabase->database());
    w.crossoverAssistant->setProject(&d.project);
    // The lambda keeps a raw pointer, valid while m_windows lives.
    w.crossoverEditor->setAssistant([assistant = w.crossoverAssistant.get()] { assistant->openForEditor(); });
    w.enclosureCalculator = create<EnclosureCalculatorWindow>(m_config, *m_dialogs);
    w.enclosureCalculator->setGermanUser(m_environment.german);
    w.enclosureCalculator->setDiagram(*d.diagram, w.diagram.get());
    w.enclosureCalculator->setDriverDatabase(w.driverDatabase.get());
    // The lambda reads w.enclosureEditor only when it is called; the editor is created just below,
    // so the lambda must not run before then.
    w.enclosureCalculator->setAssistant([this, &w] {
        // The assistant builds a new enclosure: the editor's New, with its unsaved-changes question.
        if (w.enclosureEditor->acNewExecute())
            w.enclosureAssistant->openCentred();
    });
    w.enclosureEditor = create<EnclosureEditorWindow>(d.enclosure, m_config, *m_dialogs);
    w.enclosureEditor->setAssistant(w.enclosureAssistant.get());
    w.enclosureEditor->setPrices(&w.articleDatabase->database());
    // The driver-source request brings the driver database window up.
    w.enclosureEditor->setDriverSource(&d.spare[0], [&w] { bringWindowUp(w.driverDatabase.get(), true); });
    w.enclosureEditor->setProject(&d.project, [&w](const QString& file) {
        w.project->editor().setEnclosureFile(file);
    });
    w.enclosureEditor->setView3DOpener([&w] { w.view3d->showDocument(w.enclosureEditor->document()); });
    w.view3d->setBackToEditor([&w] {
        w.enclosureEditor->show2D();
        bringWindowUp(w.enclosureEditor.get(), true);
    });
    {
        EnclosureAssistantHooks hooks;
        // The arranger opens the editor module; one already up stays up.
        hooks.showEnclosureEditor = [this, &w] {
            if (isWindowDown(w.enclosureEditor.get()))
                m_main->OPenModule(5);
        };
        hooks.positionDriverDatabase = [&w](const QString& name) {
            w.driverDatabase->database().GeheZumDatensatz(QStringLiteral("BEZ"), name, true, false);
        };
        w.enclosureAssistant->connectEditor(d.project, *w.enclosureEditor, *m_dialogs, std::move(hooks));
    }
    w.equalizer = create<EqualizerWindow>(*d.diagram, m_config, *m_dialogs);
    w.equalizer->setDiagramWindow(w.diagram.get());
    // Evaluated at call time: true only while the main window is the active window.
    w.equalizer->setMainWindowActive([this] { return QApplication::activeWindow() == m_main.get(); });
    // Reads the folder at each call, so later project changes are seen.
    w.equalizer->setProjectFolder([this] { return m_documents->project.folder; });
    w.driverDatabase->setMeasurementLink(&w.equalizer->measurementLink());
    // Both database windows get the same flag through their common DatabaseWindowLink base.
    for (DatabaseWindowLink* link : {static_cast<DatabaseWindowLink*>(w.driverDatabase.get()),
                                     static_cast<DatabaseWindowLink*>(w.articleDatabase.get())})
        link->setCloudSyncEnabled(m_config.system.CloudSync > 0);
    // The database window pointers exist only from here on, so they reach the settings dialog's
    // rules through setLinks after it was built.
    links.driverDatabase = w.driverDatabase.get();
    links.articleDatabase = w.articleDatabase.get();
    w.setup->rules().setLinks(links);
    connectProjectWindow();
    // Runs last, so that every window it translates already exists.
    if (m_environment.german)
        translateWindows();
}

// The main window as the synchronisation changes it: the caption naming the running
// synchronisation, and the wait cursor.
class MainWindowSync : public SyncWindow {
public:
    explicit MainWindowSync(MainWindow& main) : m_main(main) {}
    QString caption() const override { return m_main.windowTitle(); }
    void setCaption(const QString& text) override { m_main.setWindowTitle(text); }
    // Override cursors stack, so busy calls must come in true/false pairs. Ending a busy period
    // also drops the progress dialog, so the next synchronisation starts with a fresh one.
    void setBusy(bool busy) override
    {
        if (busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
            m_progress.reset();
        }
    }
    // A synchronisation of more than a few records shows its progress with Cancel.
    bool progress(int done, int total) override
    {
        constexpr int fewRecords = 20;
        // One dialog per busy period. With total 15 no dialog appears and every call returns true;
        // with total 500 the first call creates a dialog with range 0 to 500, and later calls only
        // update it.
        if (!m_progress && total > fewRecords) {
            m_progress = std::make_unique<QProgressDialog>(m_label, QString(), 0, total, QApplication::activeWindow());
            m_progress->setObjectName(QStringLiteral("dlgSyncProgress"));
            m_progress->setCancelButtonText(QProgressDialog::tr("Cancel"));
            m_progress->setWindowModality(Qt::ApplicationModal);
            m_progress->setMinimumDuration(0);
            // Keeps the dialog at its maximum instead of resetting it when the value reaches the
            // total.
            m_progress->setAutoReset(false);
            m_progress->show();
        }
        if (!m_progress)
            return true;
        // The total can change between calls, and the maximum follows it.
        if (m_progress->maximum() != total)
            m_progress->setMaximum(total);
        m_progress->setValue(done);
        // Returns false once Cancel is pressed, so the synchronisation can stop.
        return !m_progress->wasCanceled();
    }
    // The label is read only when the dialog is created, so it must be set before the first
    // progress call.
    void setLabel(const QString& text) { m_label = text; }

private:
    MainWindow& m_main;
    QString m_label;
    std::unique_ptr<QProgressDialog> m_progress;
};

void DesktopShell::connectRemoteDatabase()
{
    // Created once: both database windows share m_remoteDeletions, and every synchronisation uses
    // the same sync window.
    m_syncWindow = std::make_unique<MainWindowSync>(*m_main);
    m_remoteDeletions = makeRemoteDeletions(m_config, m_environment.remote, *m_dialogs);
    m_windows->driverDatabase->setRemoteDeletions(m_remoteDeletions.get());
    m_windows->driverDatabase->setSynchronisation([this] { synchroniseDrivers(); });
}

bool DesktopShell::remoteConfiguredOrSaid()
{
    if (m_environment.remote.isConfigured())
        return true;
    // Asked for by the user (not the start-up's own run): say why nothing happens and where the
    // remote database is set up.
    if (m_started)
        m_dialogs->information(GetText(texts::DbNoRemote) + QDir::toNativeSeparators(currentConfigFile()));
    return false;
}

void DesktopShell::synchroniseDrivers()
{
    if (!remoteConfiguredOrSaid())
        return;
    // The cast holds because connectRemoteDatabase always creates m_syncWindow as a
    // MainWindowSync.
    static_cast<MainWindowSync&>(*m_syncWindow).setLabel(GetText(texts::DbSyncDrivers));
    DBSyncWithCloud(m_config.datenbank.Datei, m_config, m_environment.remote, *m_dialogs, *m_syncWindow);
}

void DesktopShell::synchroniseArticles()
{
    if (!remoteConfiguredOrSaid())
        return;
    static_cast<MainWindowSync&>(*m_syncWindow).setLabel(GetText(texts::DbSyncArticles));
    DBSyncCloudBauteil(m_config.bauteilDB.Datei, m_config, m_environment.remote, *m_dialogs, *m_syncWindow);
}

void DesktopShell::placeModuleWindows()
{
    ShellWindows& w = *m_windows;
    // Indices 1 to 7 are the configuration slots; placeByDefault gets index minus 1, that is 0 to
    // 6.
    const std::array<std::pair<int, QWidget*>, 7> stored = {{{1, w.project.get()},
                                                             {2, w.driverDatabase.get()},
                                                             {3, w.articleDatabase.get()},
                                                             {4, w.crossoverEditor.get()},
                                                             {5, w.enclosureCalculator.get()},
                                                             {6, w.equalizer.get()},
                                                             {7, w.enclosureEditor.get()}}};
    // A window still at its shipped default position goes beside the main window, not over its
    // buttons; a position the user left is kept (the placer fits it into the screen when shown).
    const auto& defaults = defaultConfig(m_environment.context).system;
    const auto& s = m_config.system;
    for (const auto& [index, window] : stored) {
        // Both coordinates must equal the defaults. A window moved only sideways still counts as
        // user-placed and goes back to its stored position.
        if (s.FormL[index] == defaults.FormL[index] && s.FormT[index] == defaults.FormT[index])
            m_placer->placeByDefault(window, index - 1);
        else
            placeAt(window, s.FormL[index], s.FormT[index]);
    }
    const QSize screen = screenSize();
    // Width and height are always restored from the configuration; only the position falls back to
    // default placement.
    w.diagram->setGeometry(checkscreen(QLatin1Char('L'), s.xyx, screen.width(), screen.height()),
                           checkscreen(QLatin1Char('T'), s.xyy, screen.width(), screen.height()),
                           checkscreen(QLatin1Char('W'), s.xyw, screen.width(), screen.height()),
                           checkscreen(QLatin1Char('H'), s.xyh, screen.width(), screen.height()));
    if (s.xyx == defaults.xyx && s.xyy == defaults.xyy)
        m_placer->placeByDefault(w.diagram.get(), int(stored.size()));
}

// The captions with text ids take their German texts once every window exists, and the four
// choice boxes get German items.
void DesktopShell::translateWindows()
{
    ShellWindows& w = *m_windows;
    const std::array<QWidget*, 11> windows = {m_main.get(),
                                              w.project.get(),
                                              w.driverDatabase.get(),
                                              w.enclosureCalculator.get(),
                                              w.articleDatabase.get(),
                                              w.crossoverEditor.get(),
                                              w.enclosureEditor.get(),
                                              w.equalizer.get(),
                                              w.crossoverAssistant.get(),
                                              w.partPicker.get(),
                                              w.setup};
    // The settings dialog's raw pointer is included alongside the owned windows.
    for (QWidget* window : windows)
        TranslateForm(window);
    // replaceItems also selects the first German item in each box.
    replaceItems(w.crossoverEditor->displayChoice(),
                 {QStringLiteral("Frequenzgang"), QStringLiteral("Impedanz Z")});
    replaceItems(w.crossoverEditor->impedanceOption(),
                 {QStringLiteral("Z mit RC/RLC"), QStringLiteral("Z nur Lsp")});
    const QStringList views = {QStringLiteral("Gruppiert"), QStringLiteral("Liste"),
                               QStringLiteral("Tabelle")};
    replaceItems(w.driverDatabase->viewChoice(), views);
    replaceItems(w.articleDatabase->viewChoice(), views);
    note(QStringLiteral("translate"));
}

void DesktopShell::connectMainWindow()
{
    ShellWindows& w = *m_windows;
    MainWindowModules modules;
    // This list has the calculator before the crossover editor, unlike the configuration slot
    // order.
    modules.modules = {w.project.get(),         w.driverDatabase.get(),
                       w.articleDatabase.get(), w.enclosureCalculator.get(),
                       w.crossoverEditor.get(), w.enclosureEditor.get(),
                       w.equalizer.get()};
    modules.diagram = w.diagram.get();
    modules.view3d = w.view3d.get();
    modules.setup = w.setup;
    m_main->setModules(modules);
    m_main->setDialogs(m_dialogs);
    m_main->setConfig(&m_config);
    m_main->setGermanUser(m_environment.german);
    m_main->setCloseQuery([this] { return closeQuery(); });
    // Connected before run's exit slot, so the configuration is written before the loop ends.
    QObject::connect(m_main.get(), &MainWindow::closing, m_main.get(), [this] { saveConfiguration(); });
    w.setup->setConfigurationWriter([this] { saveConfiguration(); });
    QObject::connect(m_main.get(), &MainWindow::shown, m_main.get(), [this] {
        // The diagram's colour inversion is switched off here once the diagram window has one.
        bringWindowUp(m_windows->project.get(), false);
    });
    QObject::connect(m_main.get(), &MainWindow::activated, m_main.get(), [this] {
        // Each activation of the main window resets the pen width of every user channel to 2.
        for (int k = DiagramModel::firstUserChannel; k <= DiagramModel::lastUserChannel; ++k)
            m_documents->diagram->channel(k).DATAPENwidth = 2;
    });
}

void DesktopShell::storeWindowPositions()
{
    ShellWindows& w = *m_windows;
    const std::array<QWidget*, 8> windows = {m_main.get(),
                                             w.project.get(),
                                             w.driverDatabase.get(),
                                             w.articleDatabase.get(),
                                             w.crossoverEditor.get(),
                                             w.enclosureCalculator.get(),
                                             w.equalizer.get(),
                                             w.enclosureEditor.get()};
    // Index i must match the slots that placeModuleWindows reads: 0 is the main window, then
    // project 1, driver 2, article 3, crossover 4, calculator 5, equalizer 6 and enclosure editor
    // 7. The two lists have to stay in step.
    for (std::size_t i = 0; i < windows.size(); ++i) {
        m_config.system.FormL[i] = windows[i]->x();
        m_config.system.FormT[i] = windows[i]->y();
    }
    const QRect diagram = w.diagram->geometry();
    m_config.system.xyx = w.diagram->x();
    m_config.system.xyy = w.diagram->y();
    m_config.system.xyw = diagram.width();
    m_config.system.xyh = diagram.height();
}

bool DesktopShell::closeQuery()
{
    ShutdownHooks hooks;
    hooks.storeWindowPositions = [this] { storeWindowPositions(); };
    hooks.editors = {m_windows->crossoverEditor.get(), m_windows->enclosureEditor.get(),
                     m_windows->project.get()};
    hooks.printing = &printActivity();
    hooks.bringUpProject = [this] { bringWindowUp(m_windows->project.get(), true); };
    hooks.finalSynchronisation = m_environment.finalSynchronisation;
    // The environment's own final synchronisation takes precedence. Otherwise, with a remote
    // database configured, drivers and then articles are synchronised; with none, no final
    // synchronisation runs.
    if (!hooks.finalSynchronisation && m_environment.remote.isConfigured()) {
        hooks.finalSynchronisation = [this] {
            synchroniseDrivers();
            synchroniseArticles();
        };
    }
    // The enclosure editor and the project window get their timers with their own work.
    return FormCloseQuery(hooks, *m_dialogs);
}

int DesktopShell::run(QApplication& app)
{
    // QApplication::quit() would not do: it first asks every window to close, and a shown module
    // window refuses (closing one only minimises it), which cancels the quit. exit() leaves the
    // loop without asking. This slot runs after the one that writes the configuration (slots run
    // in the order they were connected) and is connected only while the loop runs.
    const QMetaObject::Connection end =
        QObject::connect(m_main.get(), &MainWindow::closing, &app, [] { QCoreApplication::exit(0); });
    const int code = app.exec();
    // Removed after the loop, so a later closing signal no longer calls exit.
    QObject::disconnect(end);
    return code;
}

bool DesktopShell::saveConfiguration()
{
    QString error;
    // Returns true with no message when the configuration is stored.
    if (storeConfiguration(m_config, m_environment.context, &error))
        return true;
    ShowErrorBox(*m_dialogs, QStringLiteral("Configuration not saved: ") + currentConfigFile() +
                                 QLatin1Char('\n') + error);
    return false;
}
