/*
 * Exercises DdeItemHandler, which classifies each DDE item text, updates a shared link state,
 * shows dialogs and writes driver parameters into the selected record, plus locateAkustra, which
 * finds the measurement program. An in-memory record writer and scripted dialogs stand in for the
 * database and the user, so each test reads back exactly which fields were written and which texts
 * were shown. A question per record decides whether later parameter items for that record are
 * asked about again.
 */
#include "links/dde_item_handler.h"
#include "links/dde_link.h"

#include "db/driver_record_writer.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

using Button = UserDialogs::Button;

// The selected driver record, in memory.
class MemoryDriverRecord : public DriverRecordWriter {
public:
    // A non-empty name makes the record count as selected; clearing it or setting failWrites makes
    // every write fail.
    QString name = QStringLiteral("W 130 S");
    QMap<QString, QString> fields;
    bool failWrites = false;

    QString selectedDriverName() const override { return name; }
    bool writeDriverField(const QString& column, const QString& valueText) override
    {
        if (name.isEmpty() || failWrites)
            return false;
        fields[column] = valueText;
        return true;
    }
};

// Members are built in declaration order, so the dialogs and the record exist before the handler
// is given them.
class DdeItems : public testing::Test {
protected:
    LocaleScope locale{LocaleScope::english()};
    ScriptedDialogs dialogs;
    MemoryDriverRecord record;
    DdeItemHandler handler{dialogs, &record};
};

TEST_F(DdeItems, StatusWordsSetThePanels)
{
    const DdeLinkState& s = handler.state();
    EXPECT_EQ(s.lastValue, QStringLiteral("-9999"));
    EXPECT_EQ(handler.handle(QStringLiteral("BUSY")), DdeItemKind::Busy);
    EXPECT_TRUE(s.busy);
    EXPECT_EQ(handler.handle(QStringLiteral("NOBUSY")), DdeItemKind::NotBusy);
    EXPECT_FALSE(s.busy);
    // The leading word picks the kind and anything after its semicolon is ignored, except for
    // GET_VERSION, whose second field becomes the version.
    EXPECT_EQ(handler.handle(QStringLiteral("COMMAND_ERROR;x")), DdeItemKind::CommandError);
    EXPECT_TRUE(s.commandError);
    EXPECT_EQ(handler.handle(QStringLiteral("COMMAND_OK")), DdeItemKind::CommandOk);
    EXPECT_FALSE(s.commandError);
    EXPECT_EQ(handler.handle(QStringLiteral("DDEONLINE")), DdeItemKind::Online);
    EXPECT_TRUE(s.online);
    EXPECT_EQ(handler.handle(QStringLiteral("DDEOFFLINE")), DdeItemKind::Offline);
    EXPECT_FALSE(s.online);
    EXPECT_EQ(handler.handle(QStringLiteral("GET_VERSION;4.2.1;x")), DdeItemKind::Version);
    EXPECT_EQ(s.version, QStringLiteral("4.2.1"));
    // An unknown word is Ignored and, like every status word here, neither shows a dialog nor
    // writes a field.
    EXPECT_EQ(handler.handle(QStringLiteral("OK")), DdeItemKind::Ignored);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(record.fields.isEmpty());
}

TEST_F(DdeItems, ValuesAreNormalisedToFiveDecimals)
{
    // The number may use a comma or a point and may follow a semicolon or a space; it is reparsed
    // and written with five decimals, so 12,5 becomes 12.50000 and 3.14159265 becomes 3.14159.
    EXPECT_EQ(handler.handle(QStringLiteral("XY_GET_VALUE;12,5")), DdeItemKind::Value);
    EXPECT_EQ(handler.state().lastValue, QStringLiteral("12.50000"));
    handler.handle(QStringLiteral("XY_RESULT 3.14159265;dB"));
    EXPECT_EQ(handler.state().lastValue, QStringLiteral("3.14159"));
    // The locale in force when the item arrives shapes the output, so under German the same rule
    // gives -0,50000.
    LocaleScope german(LocaleScope::german());
    handler.handle(QStringLiteral("XY_GET_TOTAL;-0.5"));
    EXPECT_EQ(handler.state().lastValue, QStringLiteral("-0,50000"));
}

TEST_F(DdeItems, ConnectionTest)
{
    EXPECT_EQ(handler.handle(QStringLiteral("TES")), DdeItemKind::ConnectionTest);
    EXPECT_EQ(dialogs.texts(), QStringList{"veltro.Corvana: DDE Verbindung i.O."});
}

struct KeyCase {
    const char* key;
    const char* column;
};

class DdeKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(DdeKeys, NameTheirColumn)
{
    // Only the listed upper-case codes have a column; lowercase "vas" and an unknown code give an
    // empty string.
    EXPECT_EQ(ddeParameterColumn(QString::fromLatin1(GetParam().key)),
              QString::fromLatin1(GetParam().column));
}

INSTANTIATE_TEST_SUITE_P(Table, DdeKeys,
                         testing::Values(KeyCase{"VAS", "Vas"}, KeyCase{"QTS", "qts"}, KeyCase{"QES", "qes"},
                                         KeyCase{"QMS", "qms"}, KeyCase{"CMS", "Cms"}, KeyCase{"FMS", "fms"},
                                         KeyCase{"SDD", "Sd"}, KeyCase{"MMS", "MMS"}, KeyCase{"REE", "Re"},
                                         KeyCase{"RMS", "RMS"}, KeyCase{"SPL", "SPL"}, KeyCase{"RES", "Res"},
                                         KeyCase{"BLL", "Bl"}, KeyCase{"NRE", "Nref"}, KeyCase{"EBP", "EBP"},
                                         KeyCase{"FMC", "fmc"}, KeyCase{"QEC", "qec"}, KeyCase{"QMC", "qmc"},
                                         KeyCase{"VOC", "volc"}, KeyCase{"vas", ""}, KeyCase{"XYZ", ""}));

TEST_F(DdeItems, ParametersAreAskedOnceForARecordWhenAccepted)
{
    // One Yes covers the whole record: the QTS item is written without a second question because
    // the record name has not changed.
    dialogs.queueAnswer(Button::Yes);
    EXPECT_EQ(handler.handle(QStringLiteral("VAS12,5")), DdeItemKind::DriverParameter);
    EXPECT_EQ(handler.handle(QStringLiteral("QTS 0.38;")), DdeItemKind::DriverParameter);
    // The text after the key is stored as received except that the leading space and closing
    // semicolon of "QTS 0.38;" are dropped, so 12,5 keeps its comma.
    EXPECT_EQ(record.fields, (QMap<QString, QString>{{"Vas", "12,5"}, {"qts", "0.38"}}));
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(
        dialogs.records()[0].text,
        QStringLiteral("Empfange DDE-Daten für die Lautsprecherdatenbank, DDE Nachricht <VAS12,5>\r\nAlle "
                       "weiteren Daten für diesen Datensatz ohne Bestätigung akzeptieren ?"));
    EXPECT_EQ(dialogs.records()[0].buttons, UserDialogs::Buttons(Button::Yes) | Button::No);

    // Another record is asked about again.
    record.name = QStringLiteral("T 25");
    // The new record name makes the handler ask again; no answer is queued here, yet the value is
    // still written.
    handler.handle(QStringLiteral("SDD132"));
    EXPECT_EQ(dialogs.records().size(), 2u);
    EXPECT_EQ(record.fields.value("Sd"), QStringLiteral("132"));
}

TEST_F(DdeItems, ParametersAreAppliedButAskedAgainOnNo)
{
    // With no queued answer the question is not accepted, so each value is still written but every
    // item asks again, giving two questions.
    handler.handle(QStringLiteral("FMS38.5"));
    handler.handle(QStringLiteral("REE5.6"));
    EXPECT_EQ(record.fields, (QMap<QString, QString>{{"fms", "38.5"}, {"Re", "5.6"}}));
    EXPECT_EQ(dialogs.records().size(), 2u);
}

TEST_F(DdeItems, ParametersThatCannotBeAppliedAreReported)
{
    EXPECT_EQ(handler.handle(QStringLiteral("XYZ1")), DdeItemKind::NotApplied);
    record.failWrites = true;
    EXPECT_EQ(handler.handle(QStringLiteral("VAS1")), DdeItemKind::NotApplied);
    record.name.clear();
    EXPECT_EQ(handler.handle(QStringLiteral("VAS1")), DdeItemKind::NotApplied);
    DdeItemHandler withoutDatabase(dialogs, nullptr);
    EXPECT_EQ(withoutDatabase.handle(QStringLiteral("VAS1")), DdeItemKind::NotApplied);
    const QStringList texts = dialogs.texts();
    // In order: the XYZ1 report, the question before the failing write, its report, the empty-name
    // report and the report from the handler without a writer; no question comes when the key is
    // unknown, no record is selected or no writer exists.
    ASSERT_EQ(texts.size(), 5); // four reports and the question before the failed write
    EXPECT_EQ(texts[0], QStringLiteral("DDE message <XYZ1> not applied: unknown parameter."));
    EXPECT_EQ(texts[2],
              QStringLiteral("DDE message <VAS1> not applied: the driver record could not be written."));
    EXPECT_EQ(texts[3], QStringLiteral("DDE message <VAS1> not applied: no driver record selected."));
    EXPECT_TRUE(record.fields.isEmpty());
}

// A PATH without the measurement program, for the life of the object.
class PathScope {
public:
    // Saves PATH and replaces it with the one folder, so the program lookup sees only that folder;
    // the destructor puts the saved value back.
    explicit PathScope(const QString& folder) : m_previous(qgetenv("PATH"))
    {
        qputenv("PATH", folder.toLocal8Bit());
    }
    ~PathScope() { qputenv("PATH", m_previous); }

private:
    QByteArray m_previous;
};

TEST(DdeLookup, WithoutTheProgramTheUserIsAskedAndAbortForgetsThePath)
{
    TestFolder folder;
    PathScope path_(folder.path());
    ScriptedDialogs dialogs;
    QString path = folder.file(QStringLiteral("Pruvex.exe")); // configured, but not there
    dialogs.queueAnswer(Button::Abort);
    // Abort on the first question clears the configured path and is followed by the not-installed
    // message naming the path that was configured.
    EXPECT_FALSE(locateAkustra(path, dialogs));
    EXPECT_TRUE(path.isEmpty());
    ASSERT_EQ(dialogs.records().size(), 2u);
    EXPECT_EQ(
        dialogs.records()[0].text,
        QStringLiteral("Can not find program veltro.Akustra.\r\nMöchten Sie die Eingabe manuell vornehmen?"));
    EXPECT_EQ(dialogs.records()[0].buttons, UserDialogs::Buttons(Button::Yes) | Button::Abort);
    EXPECT_EQ(dialogs.records()[1].text,
              QStringLiteral("Programm Pruvex.EXE nicht installiert! \r\nDie gewählte Funktion kann nicht "
                             "ausgeführt werden. Eintrag: ") +
                  folder.file(QStringLiteral("Pruvex.exe")));
}

TEST(DdeLookup, TheChosenFileMustBePruvex)
{
    TestFolder folder;
    PathScope path_(folder.path());
    const QString other = folder.write(QStringLiteral("other.exe"), "x");
    const QString pruvex = folder.write(QStringLiteral("pruvex.EXE"), "x");
    ScriptedDialogs dialogs;
    QString path;
    dialogs.queueAnswer(Button::Yes);
    dialogs.queueInput(other);
    // A chosen file with another name is refused, the path stays empty and the message ends with
    // that file.
    EXPECT_FALSE(locateAkustra(path, dialogs));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(dialogs.texts().last().endsWith(QStringLiteral("Eintrag: ") + other));

    dialogs.queueAnswer(Button::Yes);
    dialogs.queueInput(pruvex);
    // pruvex.EXE differs in case from the name in the messages and is still accepted and stored.
    EXPECT_TRUE(locateAkustra(path, dialogs));
    EXPECT_EQ(path, pruvex);

    // A configured file that exists is taken without asking.
    dialogs.clear();
    // Once the path names an existing file the lookup succeeds without any dialog.
    EXPECT_TRUE(locateAkustra(path, dialogs));
    EXPECT_TRUE(dialogs.records().empty());
}

} // namespace
