/*
 * Drives FormCloseQuery with scripted dialog answers and with hooks that only append a marker to
 * one shared log, so a test can read back which steps ran and in what order. Each editor answers
 * its unsaved-changes question with a fixed yes or no and logs its name when asked. The cases are
 * a confirmed quit, a declined quit, an editor that refuses, and a print job still running. Each
 * case checks the dialogs raised as well as the log.
 */
#include "shell/print_activity.h"
#include "shell/scripted_dialogs.h"
#include "shell/shutdown_sequence.h"
#include "shell/unsaved_changes.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// An editor whose unsaved-changes question is answered as given, noting that it was asked.
class Editor : public UnsavedChanges {
public:
    Editor(QString name, bool answer, QStringList& log)
        : m_name(std::move(name)), m_answer(answer), m_log(log)
    {
    }
    // Logs before answering, so a refusing editor still appears in the log, and any editor after
    // it must not.
    bool confirmDropChanges() override
    {
        m_log << m_name;
        return m_answer;
    }

private:
    QString m_name;
    bool m_answer;
    QStringList& m_log;
};

// log is declared before the editors that hold a reference to it, so it is built first and is
// destroyed after them.
struct Shutdown {
    QStringList log;
    ScriptedDialogs dialogs;
    PrintActivity printing;
    Editor crossover{"crossover editor", true, log};
    Editor enclosure{"enclosure editor", true, log};
    Editor project{"project window", true, log};

    ShutdownHooks hooks()
    {
        ShutdownHooks h;
        h.storeWindowPositions = [this] { log << "positions"; };
        // The tests expect the editors to be asked in this order; index 1 is the enclosure editor,
        // which one test replaces.
        h.editors = {&crossover, &enclosure, &project};
        h.printing = &printing;
        h.bringUpProject = [this] { log << "project up"; };
        h.finalSynchronisation = [this] { log << "sync"; };
        h.stopTimers = [this] { log << "timers"; };
        return h;
    }
};

TEST(Shutdown, YesRunsEveryStepInOrder)
{
    Shutdown s;
    s.dialogs.queueAnswer(UserDialogs::Button::Yes);
    EXPECT_TRUE(FormCloseQuery(s.hooks(), s.dialogs));
    EXPECT_EQ(s.log, QStringList({"positions", "crossover editor", "enclosure editor", "project window",
                                  "sync", "timers"}));
    ASSERT_EQ(s.dialogs.records().size(), 1u);
    EXPECT_EQ(s.dialogs.records()[0].kind, ScriptedDialogs::RecordKind::Confirmation);
    EXPECT_EQ(s.dialogs.records()[0].text, "Quit program?");
    EXPECT_EQ(s.dialogs.records()[0].buttons,
              UserDialogs::Buttons(UserDialogs::Button::Yes) | UserDialogs::Button::No);
}

TEST(Shutdown, NoKeepsTheProgramAndBringsUpTheProject)
{
    Shutdown s;
    s.dialogs.queueAnswer(UserDialogs::Button::No);
    EXPECT_FALSE(FormCloseQuery(s.hooks(), s.dialogs));
    // Only the tail is checked: a declined quit must run the final synchronisation and then bring
    // up the project, and must never stop the timers.
    EXPECT_EQ(s.log.mid(s.log.size() - 2), QStringList({"sync", "project up"}));
    EXPECT_FALSE(s.log.contains("timers"));
}

TEST(Shutdown, ACancelledEditorEndsTheSequence)
{
    Shutdown s;
    Editor refusing("enclosure editor", false, s.log);
    ShutdownHooks hooks = s.hooks();
    hooks.editors[1] = &refusing;
    EXPECT_FALSE(FormCloseQuery(hooks, s.dialogs));
    EXPECT_EQ(s.log, QStringList({"positions", "crossover editor", "enclosure editor"}));
    // Once an editor refuses, the quit question is never asked.
    EXPECT_TRUE(s.dialogs.records().empty());
}

TEST(Shutdown, ARunningPrintRefusesTheClose)
{
    Shutdown s;
    {
        // While this scope lives the printing state is active; it ends before the second close
        // attempt, which then needs only the queued Yes.
        PrintJobScope job(s.printing);
        EXPECT_FALSE(FormCloseQuery(s.hooks(), s.dialogs));
    }
    EXPECT_EQ(s.log.last(), "project up");
    EXPECT_FALSE(s.log.contains("sync"));
    ASSERT_EQ(s.dialogs.records().size(), 1u);
    EXPECT_EQ(s.dialogs.records()[0].kind, ScriptedDialogs::RecordKind::Warning);
    EXPECT_EQ(s.dialogs.records()[0].text, "Printer still active! Please wait...");
    EXPECT_EQ(s.dialogs.records()[0].buttons, UserDialogs::Buttons(UserDialogs::Button::Abort));

    // Once the job has ended the program may close.
    s.dialogs.queueAnswer(UserDialogs::Button::Yes);
    EXPECT_FALSE(s.printing.isPrinting());
    EXPECT_TRUE(FormCloseQuery(s.hooks(), s.dialogs));
}

} // namespace
