// "T/S from impedance file..." of the driver database window with real impedance measurements.
#include "db/driver_database.h"
#include "db/ui/driver_database_window.h"
#include "db/ui/driver_list_view.h"

#include "driver_window_fixture.h"
#include "sqlite_file_reader.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QItemSelectionModel>

#include <cmath>

namespace {

using Row = DriverValueEditor::Row;

QString realFile(const char* name)
{
    // The path is joined at compile time from the CORVANA_SOURCE_DIR macro and a literal, so the
    // measurement files are read from the source tree.
    return QStringLiteral(CORVANA_SOURCE_DIR "/tests/data/real/") + QLatin1String(name);
}

class DriverTsFitTest : public DriverWindowFixture {
protected:
    void SetUp() override
    {
        openWindow();
        if (HasFatalFailure())
            return;
        // An own copy of a shipped driver, which may be saved.
        DriverListView* list = window->listView();
        const QModelIndex item = list->indexOf(QStringLiteral("Example MI170 paper cone"));
        ASSERT_TRUE(item.isValid());
        list->selectionModel()->select(item, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Q_EMIT list->clicked(item);
        window->action(QStringLiteral("Copy"))->trigger();
        name = value(Row::Name);
        // The changes left by Copy are cleared so that hasChanges later reports only what the fit
        // itself did.
        window->database().clearChanges();
        dialogs.clear();
    }
    QString value(int row) const { return window->database().editor().value(row); }
    double number(int row) const { return value(row).toDouble(); }
    void fit() { window->action(QStringLiteral("T/S from impedance file"))->trigger(); }
    // Reads one column of the remembered record from the database file through a separate
    // connection; the column name is pasted into the SQL, so only fixed names are passed in.
    QVariant stored(const char* column) const
    {
        SqliteFileReader reader(config.datenbank.Datei, QStringLiteral("ts-fit-window-reader"));
        return reader.value(QStringLiteral("SELECT %1 FROM speaker WHERE BEZ = ?").arg(QLatin1String(column)),
                            name);
    }

    QString name;
};

TEST_F(DriverTsFitTest, FreeAirAndAddedMassFillTheRecordAsAnEditTheUserSaves)
{
    const double fsBefore = stored("fms").toDouble();
    const double sd = number(Row::Sd);
    // Sd must be positive because the Vas check below is computed from it.
    ASSERT_GT(sd, 0);
    // The three inputs are queued in the order the action asks for them: the free-air file, the
    // added mass, which matches the "8_017g" in the next file's name, and then the file measured
    // with that mass.
    dialogs.queueInput(realFile("L16RNX_0g_242_27mV.zma"));
    dialogs.queueInput(QStringLiteral("8.017"));
    dialogs.queueInput(realFile("L16RNX_8_017g_242_27mV.zma"));
    fit();

    ASSERT_EQ(dialogs.records().back().kind, ScriptedDialogs::RecordKind::Information);
    EXPECT_TRUE(
        dialogs.records().back().text.startsWith(QStringLiteral("T/S parameters fitted (RMS deviation ")))
        << dialogs.records().back().text.toStdString();
    EXPECT_NEAR(number(Row::Fs), 44.985, 0.03 * 44.985);
    EXPECT_NEAR(number(Row::Re), 5.7212, 0.03 * 5.7212);
    EXPECT_NEAR(number(Row::Qms), 2.0, 0.2);
    EXPECT_NEAR(number(Row::Qes), 0.49, 0.049);
    // Qts must equal Qms·Qes/(Qms+Qes); for Qms 2.0 and Qes 0.49 this is 0.98/2.49 ≈ 0.394.
    EXPECT_NEAR(number(Row::Qts), number(Row::Qms) * number(Row::Qes) / (number(Row::Qms) + number(Row::Qes)),
                0.002);
    EXPECT_GT(number(Row::Le), 0);
    EXPECT_NEAR(number(Row::Mms), 14.9, 1.49);
    EXPECT_NEAR(number(Row::Bl), 7.0, 0.7);
    // Vas = ρc²·Sd²·Cms with the record's own Sd.
    const double cms = number(Row::Cms) / 1000.0;
    EXPECT_NEAR(number(Row::Vas), 1.204 * 343.0 * 343.0 * sd * sd * 1e-8 * cms * 1000.0,
                0.01 * number(Row::Vas));

    // An edit, not yet in the file, until the user saves it.
    EXPECT_TRUE(window->database().hasChanges());
    EXPECT_DOUBLE_EQ(stored("fms").toDouble(), fsBefore);
    // Until Save the file still holds the old fs; after Save the stored fms and MMS match the
    // editor to within 1e-3.
    window->action(QStringLiteral("Save"))->trigger();
    EXPECT_NEAR(stored("fms").toDouble(), number(Row::Fs), 1e-3);
    EXPECT_NEAR(stored("MMS").toDouble(), number(Row::Mms), 1e-3);
}

TEST_F(DriverTsFitTest, CancelledFileChoiceChangesNothing)
{
    const QString fs = value(Row::Fs);
    dialogs.queueCancelledInput();
    fit();
    EXPECT_EQ(value(Row::Fs), fs);
    EXPECT_FALSE(window->database().hasChanges());
    // Cancelling the file choice must end the action: the single dialog recorded is that choice,
    // and no later question follows it.
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::FileChoice);
}

TEST_F(DriverTsFitTest, AFileWithoutResonanceIsReportedAndChangesNothing)
{
    const QString fs = value(Row::Fs);
    // A resistor with a voice coil's rise and no resonance.
    QByteArray text;
    // There are 40 log-spaced points from 20 Hz (i=0) to 20 kHz (i=39). |Z| = hypot(6, 2πf·0.0005)
    // rises steadily without a peak, so at 1 kHz x ≈ 3.14 and |Z| ≈ 6.77 Ω. The phase is written
    // in degrees.
    for (int i = 0; i < 40; ++i) {
        const double f = 20.0 * std::pow(1000.0, i / 39.0);
        const double x = 2 * 3.14159265 * f * 0.0005;
        text += QByteArray::number(f) + ' ' + QByteArray::number(std::hypot(6.0, x)) + ' ' +
                QByteArray::number(std::atan2(x, 6.0) * 180 / 3.14159265) + '\n';
    }
    const QString file = env.folder.write(QStringLiteral("resistor.zma"), text);
    dialogs.queueInput(file);
    fit();
    // The first text is the title of the file choice, and the second is the error, which names the
    // chosen path.
    EXPECT_EQ(dialogs.texts(),
              QStringList({QStringLiteral("T/S from impedance file..."),
                           file + QStringLiteral(": no resonance peak inside the measured range.")}));
    EXPECT_EQ(value(Row::Fs), fs);
    EXPECT_FALSE(window->database().hasChanges());
}

} // namespace
