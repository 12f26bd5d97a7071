// "Get T-S data (Akustra)" of the driver database window against a scripted measurement program.
#include "db/driver_database.h"
#include "db/ui/driver_database_window.h"
#include "db/ui/driver_list_view.h"
#include "links/measurement_link.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"
#include "shell/shipped_data.h"

#include "line_peer.h"
#include "driver_window_fixture.h"
#include "shell_fixture.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QItemSelectionModel>

namespace {

using Button = UserDialogs::Button;
using Row = DriverValueEditor::Row;

class DriverThsImportTest : public DriverWindowFixture {
protected:
    void SetUp() override
    {
        openWindow();
        if (HasFatalFailure())
            return;
        // The default endpoint is kept except for its port, which is replaced by the scripted
        // peer's port so that the link's requests reach the lambda below and no real program is
        // needed.
        LinkEndpoint endpoint = MeasurementLink::defaultEndpoint();
        endpoint.port = akustra.port();
        link = std::make_unique<MeasurementLink>(endpoint);
        window->setMeasurementLink(link.get());
        // An own copy of a shipped driver, which may be saved.
        DriverListView* list = window->listView();
        const QModelIndex item = list->indexOf(QStringLiteral("Example MI130 aluminium cone"));
        ASSERT_TRUE(item.isValid());
        // The row is selected and clicked before Copy so that the editor holds this record; Copy
        // then makes the own copy that the editor shows during each test.
        list->selectionModel()->select(item, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Q_EMIT list->clicked(item);
        window->action(QStringLiteral("Copy"))->trigger();
        // The dialogs recorded by the setup are cleared so that each test's text checks see only
        // the import's own question and messages.
        dialogs.clear();
    }
    QString value(int row) const { return window->database().editor().value(row); }
    void getThs() { window->action(QStringLiteral("Get T-S data (Akustra)"))->trigger(); }

    // The reply uses semicolons and decimal commas; the first test expects the twelve fields in
    // the rows Vas, Qts, Qes, Qms, Fs, Nref, Bl, Cms, Mms, Spl, Sd, Re, in that order, shown with
    // a point, so "12,5" becomes "12.5".
    QString reply = QStringLiteral("12,5;0,38;0,42;3,5;38;0,4;7,2;1,1;18;87;132;5,6");
    // The peer answers only the line "THS;" and gives no answer to any other line; it reads the
    // reply member at the time of the call, so a test can change the reply between rounds.
    ScriptedLinePeer akustra{[this](const QString& line) -> std::optional<QString> {
        if (line == QLatin1String("THS;"))
            return reply;
        return std::nullopt;
    }};
    std::unique_ptr<MeasurementLink> link;
    // The window uses the link; it goes first.
    void TearDown() override { window.reset(); }
};

TEST_F(DriverThsImportTest, TheMeasuredValuesGoIntoTheirRowsAndAreSaved)
{
    // Yes answers the import question; the second text in the list below is the message that
    // reports the finished import.
    dialogs.queueAnswer(Button::Yes);
    getThs();
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Import T-S paramter to the selected driver?", "T-S data import done."}));
    const struct {
        int row;
        const char* text;
    } rows[] = {{Row::Vas, "12.5"}, {Row::Qts, "0.38"}, {Row::Qes, "0.42"}, {Row::Qms, "3.5"},
                {Row::Fs, "38"},    {Row::Nref, "0.4"}, {Row::Bl, "7.2"},   {Row::Cms, "1.1"},
                {Row::Mms, "18"},   {Row::Spl, "87"},   {Row::Sd, "132"},   {Row::Re, "5.6"}};
    for (const auto& r : rows)
        EXPECT_EQ(value(r.row), r.text) << r.row;
    EXPECT_TRUE(akustra.lines().contains(QStringLiteral("THS;")));
    // Saved: the record read back has the values.
    const QString name = value(Row::Name);
    // The record is read again by its BEZ; the values that follow come from that reload and not
    // from the edit left in the editor, so they show that the import saved them.
    ASSERT_TRUE(window->database().GeheZumDatensatz(QStringLiteral("BEZ"), name, true, false));
    EXPECT_EQ(value(Row::Fs), "38");
    EXPECT_EQ(value(Row::Re), "5.6");
}

TEST_F(DriverThsImportTest, NoAnswerNoDataAndNoChange)
{
    const QString fs = value(Row::Fs);
    const struct {
        const char* reply;
        bool answerYes;
        QStringList texts;
    } cases[] = {
        {"12,5;0,38", false, {"Import T-S paramter to the selected driver?"}},
        {"",
         true,
         {"Import T-S paramter to the selected driver?",
          "Audio Analyzer Akustra not found. Note: Start the analyzer manually to import the measurement."}},
        {"0;0,38;0,42",
         true,
         {"Import T-S paramter to the selected driver?",
          "No T-S data. Check the T-S measurement results in Akustra."}},
    };
    // All three rounds leave fs as it was: No stops after the question, an empty reply gives the
    // not-found message, and the short reply that begins with 0 gives the no-data message.
    for (const auto& c : cases) {
        reply = QString::fromLatin1(c.reply);
        dialogs.clear();
        dialogs.queueAnswer(c.answerYes ? Button::Yes : Button::No);
        getThs();
        EXPECT_EQ(dialogs.texts(), c.texts) << c.reply;
        EXPECT_EQ(value(Row::Fs), fs) << c.reply;
    }
}

} // namespace
