/*
 * Produces two screenshots and returns the paths that were saved. The 3D view is shown a cabinet
 * built in memory, turned twelve steps about y and six about x, saved and then closed. Next, ways
 * 1 and 2 of a fresh project are filled in. An enclosure assistant is connected to the editor with
 * scripted dialogs, opened on its third tab and saved, then rejected. The editor's undo count is
 * recorded before the assistant opens. Whatever single step it added is undone, so the editor's
 * document is left as it was.
 */
#include "enclosure/ui/view_3d_screenshots.h"

#include "enclosure/enclosure_document.h"
#include "enclosure/ui/enclosure_assistant_window.h"
#include "enclosure/ui/enclosure_editor_window.h"
#include "enclosure/ui/view_3d_window.h"
#include "project/project_document.h"
#include "shell/scripted_dialogs.h"

#include <QApplication>
#include <QTabBar>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

bool save(QWidget& widget, const QString& file)
{
    settle();
    return widget.grab().save(file, "PNG");
}

// Woofer and tweeter stacked on the front, a limiter under the woofer and a midrange chamber.
EnclosureDocument twoWayCabinet()
{
    using namespace EnclosureObjectType;
    EnclosureDocument d;
    d.BoxHeight = 90;
    d.BoxWidth = 28;
    d.BoxDepth = 32;
    d.BoxPanelThickness = 1.9f;
    // Every object shares xp 14, half the BoxWidth of 28, so they all stand in one column and
    // differ only in yp and their two sizes.
    auto add = [&d](std::uint8_t type, float yp, float a, float b) {
        Grafiktyp& g = d.slot(d.takeNewObjectSlot());
        g.Typ = type;
        g.xp = 14;
        g.yp = yp;
        g.A = a;
        g.B = b;
    };
    add(TweeterRound, 10, 7.5f, 10);
    add(ConeRound, 30, 18.5f, 21);
    add(VolumeLimiter, 45, 1.9f, 0);
    add(BassReflexPort, 70, 7, 8);
    return d;
}

void setWay(ProjectDocument& project, int i, const char* name, const char* type, const char* a, const char* b,
            const char* c, float volume)
{
    // The index is converted for the container; only ways 1 and 2 are set here, and every other
    // way keeps its default.
    LSPtyp& way = project.ways[static_cast<std::size_t>(i)];
    way.LSPBezeichnung = QString::fromUtf8(name);
    way.Wandler.Typ = QString::fromLatin1(type);
    way.Wandler.A = QString::fromLatin1(a);
    way.Wandler.B = QString::fromLatin1(b);
    way.Wandler.C = QString::fromLatin1(c);
    way.Gehaeuse.Volumen = volume;
}

} // namespace

QStringList takeView3DScreenshots(View3DWindow& view, EnclosureEditorWindow& editor, const QString& folder,
                                  const QString& suffix)
{
    QStringList written;
    view.resize(1000, 700);
    view.showDocument(twoWayCabinet());
    for (int i = 0; i < 12; ++i)
        view.runStep(Step3D::RotateYPlus);
    for (int i = 0; i < 6; ++i)
        view.runStep(Step3D::RotateXMinus);
    const QString view3d = folder + QStringLiteral("/view_3d") + suffix + QStringLiteral(".png");
    if (save(view, view3d))
        written << view3d;
    // Closing runs the window's closeEvent, which hides the window and releases its lines rather
    // than destroying it.
    view.close();

    // The assistant's messages are collected, not shown.
    ProjectDocument project;
    setWay(project, 1, "Example WO200 paper cone", "WO200", "185", "210", "90", 30);
    setWay(project, 2, "Example TW25 dome", "TW25", "75", "100", "35", 0);
    ScriptedDialogs quiet;
    EnclosureAssistantWindow assistant;
    assistant.connectEditor(project, editor, quiet);
    // The count is taken before the assistant opens, so only a step it adds is undone; if it added
    // none, the editor's stack is left untouched.
    const int steps = editor.undoStack().count();
    assistant.openCentred();
    assistant.tabs()->setCurrentIndex(2);
    const QString wizard = folder + QStringLiteral("/enclosure_assistant") + suffix + QStringLiteral(".png");
    if (save(assistant, wizard))
        written << wizard;
    assistant.reject();
    if (editor.undoStack().count() > steps)
        editor.undoStack().undo();
    return written;
}
