#pragma once

#include <QMainWindow>

#include <array>
#include <functional>

class QAction;
class QDialog;
class QToolButton;
struct AppConfig;
class UserDialogs;

// The windows the main window brings up and down.
struct MainWindowModules {
    static constexpr int count = 7;
    // By module number: 0 project, 1 driver database, 2 article database, 3 enclosure
    // calculator, 4 crossover editor, 5 enclosure editor, 6 equalizer.
    std::array<QWidget*, count> modules{};
    QWidget* diagram = nullptr; // minimised with the crossover editor and by "Project"
    QWidget* view3d = nullptr;  // minimised by "Project"
    QDialog* setup = nullptr;   // the settings dialog, opened modally
};

// The main window (TMain): a white bar of seven module buttons under a menu bar. Each button
// brings its module window up or sends it down; the menu closes the program, hides the modules,
// opens the settings, the home page, the manual and the information box.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int clientWidth = 560;
    static constexpr int clientHeight = 104;

    explicit MainWindow(QWidget* parent = nullptr);
    void setUserId(const QString& userId);

    void setDialogs(UserDialogs* dialogs) { m_dialogs = dialogs; }
    void setConfig(const AppConfig* config) { m_config = config; }
    void setModules(const MainWindowModules& modules) { m_modules = modules; }
    // Asked when the window is to close; false keeps the program open.
    void setCloseQuery(std::function<bool()> query) { m_closeQuery = std::move(query); }
    // Opens a web address with the desktop's usual program.
    void setAddressOpener(std::function<bool(const QString&)> opener) { m_open = std::move(opener); }
    // The user's language is German: "Manual" opens the German manual.
    void setGermanUser(bool german) { m_german = german; }

    // Module buttons: modules 0..5 refuse with 300 while the busy cursor shows; a module down
    // comes up (the project window, the article database, the crossover editor and the enclosure
    // editor also to the front), one up goes down (the crossover editor with the diagram).
    void OPenModule(int module);
    // "Project": minimises every module window but the project window.
    void acHideFormsExecute();
    // "Info": the information box.
    void ZeigeLaudesVersion();
    // "Diagram" (Ctrl+Shift+D, from any window of the program): the response diagram comes up.
    void acDiagramExecute();

    QToolButton* moduleButton(int module) const { return m_buttons.at(module); }
    // The menu actions by name: "acClose", "acHideForms", "acDiagram", "acSetup", "acWeb", "acManual",
    // "acInfo".
    QAction* menuAction(const QString& name) const;

Q_SIGNALS:
    // The window is shown for the first time (FormShow).
    void shown();
    // The window became the active one (FormActivate), every time.
    void activated();
    // The close was accepted; the program ends.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildButtons();
    void buildMenu();
    void acCloseExecute();
    void acSetupExecute();
    void acWebExecute();
    void acManualExecute();

    std::array<QToolButton*, MainWindowModules::count> m_buttons{};
    UserDialogs* m_dialogs = nullptr;
    const AppConfig* m_config = nullptr;
    MainWindowModules m_modules;
    std::function<bool()> m_closeQuery;
    std::function<bool(const QString&)> m_open;
    bool m_shownOnce = false;
    bool m_german = false;
};

// "Corvana V25, UserId: " + the user ID.
QString mainWindowCaption(const QString& userId);
