// "Power and amplifier load..." of the crossover editor, driven as a user drives it.
#include "crossover/fw_file.h"
#include "crossover/ui/crossover_window.h"
#include "crossover/ui/power_dialog.h"
#include "shell/app_config.h"
#include "shell/language_texts.h"
#include "shell/scripted_dialogs.h"

#include "shell_fixture.h"
#include "test_support.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <QRegularExpression>

#include <cmath>

namespace {

class PowerDialogTest : public ::testing::Test, protected WindowTestEnvironment {
protected:
    // The fixture loads the shipped woofer sample into the window's document before each test. A
    // separate quiet ScriptedDialogs is used so any message from the read does not end up in the
    // shared `dialogs` that the tests inspect later.
    PowerDialogTest()
    {
        ScriptedDialogs quiet;
        EXPECT_EQ(readCrossoverFile(sourcePath(QStringLiteral(
                                        "data/samples/crossover/woofer_lr2_lowpass_2500hz_zobel.fwd")),
                                    window.document(), quiet),
                  FWReadResult::Read);
    }

    // Members are initialised in declaration order, so `document` exists before `window` is built
    // on it. `config` and `dialogs` come from the WindowTestEnvironment base, which is constructed
    // before both.
    FWDocument document;
    CrossoverWindow window{document, config, dialogs};
};

// A cell that was never given an item yields an empty string rather than a null dereference, so
// blank cells can be compared with QString().
QString cellText(const QTableWidget* table, int row, int column)
{
    return table->item(row, column) ? table->item(row, column)->text() : QString();
}

TEST_F(PowerDialogTest, TheDesignMenuOpensTheTableOfTheShownCrossover)
{
    QAction* power = window.action(QStringLiteral("acPower"));
    ASSERT_TRUE(power);
    EXPECT_EQ(power->text(), QStringLiteral("Power and amplifier load..."));
    // Every menu that holds the action overwrites the flag, so the last such menu in the menu bar
    // decides the result.
    bool inDesignMenu = false;
    for (QAction* menu : window.menuBar()->actions()) {
        if (menu->menu() && menu->menu()->actions().contains(power))
            inDesignMenu = menu->text() == QStringLiteral("&Design");
    }
    EXPECT_TRUE(inDesignMenu);

    // The value -1 stays if the dialog is never found, and that makes the row check below fail.
    int rows = -1;
    // This zero-delay timer can only fire once the event loop runs. The test relies on that
    // happening while trigger() is still running the dialog: the lambda reads the row count and
    // rejects the dialog, which lets trigger() return.
    QTimer::singleShot(0, &window, [&rows] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = dynamic_cast<PowerDialog*>(w); d && d->isVisible()) {
                rows = d->findChild<QTableWidget*>(QStringLiteral("tbParts"))->rowCount();
                d->reject();
            }
        }
    });
    power->trigger();
    // The woofer filter's L1, C1, the Zobel's R1 and C2, and the driver.
    EXPECT_EQ(rows, 5);
    // Opening and cancelling the table must leave the crossover unmodified.
    EXPECT_FALSE(window.editor().Aenderungsflag());
}

TEST_F(PowerDialogTest, WattsIntoTheNominalImpedanceSetTheDrive)
{
    // The dialog is built straight on the window's document, without going through the menu.
    PowerDialog dialog(window.document(), dialogs);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* kind = dialog.findChild<QComboBox*>(QStringLiteral("cbDriveKind"));
    auto* level = dialog.findChild<QLineEdit*>(QStringLiteral("edLevel"));
    auto* nominal = dialog.findChild<QLineEdit*>(QStringLiteral("edNominal"));
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("tbParts"));
    // At the first drive kind the nominal impedance field is disabled. Choosing index 1 enables it
    // with its default of 8.
    EXPECT_FALSE(nominal->isEnabled());
    kind->setCurrentIndex(1);
    EXPECT_TRUE(nominal->isEnabled());
    EXPECT_EQ(nominal->text(), QStringLiteral("8"));
    // Selecting all first makes the typed text replace the field's contents instead of being
    // appended to them.
    level->selectAll();
    QTest::keyClicks(level, QStringLiteral("50"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btCalculate")), Qt::LeftButton);

    ASSERT_TRUE(dialog.table());
    // sqrt(50 W * 8 ohm) = sqrt(400) = 20 V, which is also what the drive label shows.
    EXPECT_NEAR(dialog.table()->volts, 20.0, 1e-12); // √(50 W · 8 Ω)
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lbDrive"))->text(), QStringLiteral("Drive: 20 V"));
    // Each row shows the peaks of the table with their frequencies.
    for (int r = 0; r < table->rowCount(); ++r) {
        // Table row r is expected to show parts[r], in the same order.
        const PartPower& part = dialog.table()->parts[std::size_t(r)];
        EXPECT_EQ(cellText(table, r, 0),
                  part.kind == PartKind::Driver ? QStringLiteral("Driver") : part.label);
        // Column 5 holds the peak power, compared with a 0.1% relative tolerance. The extra 1e-12
        // keeps a zero peak within tolerance.
        EXPECT_NEAR(cellText(table, r, 5).toDouble(), part.peakPower.value,
                    1e-3 * part.peakPower.value + 1e-12);
        // A capacitor takes no power and so has no frequency where it peaks.
        if (part.peakPower.value > 0)
            EXPECT_EQ(cellText(table, r, 6).toDouble(), part.peakPower.frequency);
        else
            EXPECT_EQ(cellText(table, r, 6), QString());
    }
    const AmplifierLoad& load = dialog.table()->load;
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("lbMinimum"))
                    ->text()
                    .startsWith(QStringLiteral("Minimum impedance: %1 ohm")
                                    .arg(QLocale().toString(load.minimumImpedance.value, 'g', 4))));
    // The EPDR minimum may not exceed the minimum impedance.
    EXPECT_LE(load.minimumEpdr.value, load.minimumImpedance.value);
    // A valid calculation shows no message at all.
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(PowerDialogTest, ALevelThatIsNoNumberIsReportedAndEmptiesTheTable)
{
    PowerDialog dialog(window.document(), dialogs);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* level = dialog.findChild<QLineEdit*>(QStringLiteral("edLevel"));
    level->selectAll();
    QTest::keyClicks(level, QStringLiteral("loud"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btCalculate")), Qt::LeftButton);
    // A failed parse leaves no table behind. The grid is emptied rather than keeping old rows, and
    // exactly one message is shown.
    EXPECT_FALSE(dialog.table());
    EXPECT_EQ(dialog.findChild<QTableWidget*>(QStringLiteral("tbParts"))->rowCount(), 0);
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("The drive level must be a positive number.")}));
}

// A German user sees German captions and decimal commas, and types the level and the nominal
// impedance with a comma.
TEST_F(PowerDialogTest, InGermanTheNumbersHaveADecimalCommaAndTheFieldsTakeOne)
{
    // The German locale stays in effect for this test's scope.
    LocaleScope german(LocaleScope::german());
    ASSERT_TRUE(languageTexts().load(sourcePath(QStringLiteral("data/DE.txt")), true, dialogs));
    // The destructor unloads the German texts even when an ASSERT below returns early, so later
    // tests see the default captions again.
    struct Unload {
        ~Unload() { languageTexts().unload(); }
    } unload;
    PowerDialog dialog(window.document(), dialogs);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* level = dialog.findChild<QLineEdit*>(QStringLiteral("edLevel"));
    auto* nominal = dialog.findChild<QLineEdit*>(QStringLiteral("edNominal"));
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("tbParts"));
    // The default level appears with a decimal comma. A table already exists before Calculate is
    // pressed, so the dialog calculates once when it opens.
    EXPECT_EQ(level->text(), QStringLiteral("2,83"));
    ASSERT_TRUE(dialog.table());
    EXPECT_NEAR(dialog.table()->volts, 2.83, 1e-12);

    dialog.findChild<QComboBox*>(QStringLiteral("cbDriveKind"))->setCurrentIndex(1);
    level->selectAll();
    QTest::keyClicks(level, QStringLiteral("12,5"));
    nominal->selectAll();
    QTest::keyClicks(nominal, QStringLiteral("6,4"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btCalculate")), Qt::LeftButton);
    ASSERT_TRUE(dialog.table());
    // 12.5 * 6.4 = 80 and sqrt(80) ≈ 8.944, which matches "Pegel: 8,944 V" below.
    EXPECT_NEAR(dialog.table()->volts, std::sqrt(12.5 * 6.4), 1e-12);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // Every number shown has a comma where it has a decimal mark, never a point.
    const QRegularExpression germanNumber(QStringLiteral("^-?\\d+(,\\d+)?$"));
    int fractions = 0;
    for (int r = 0; r < table->rowCount(); ++r) {
        // Column 0 holds part names, not numbers, so it is skipped.
        for (int c = 1; c < table->columnCount(); ++c) {
            const QString text = cellText(table, r, c);
            if (text.isEmpty())
                continue;
            EXPECT_TRUE(germanNumber.match(text).hasMatch()) << r << "," << c << ": " << text.toStdString();
            fractions += text.contains(QLatin1Char(',')) ? 1 : 0;
        }
    }
    // At least one cell must have a fraction, otherwise the comma check above would pass without
    // testing anything.
    EXPECT_GT(fractions, 0);
    // The driver row is the last row and its caption is translated.
    EXPECT_EQ(cellText(table, table->rowCount() - 1, 0), QStringLiteral("Chassis"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lbDrive"))->text(), QStringLiteral("Pegel: 8,944 V"));
    for (const char* name : {"lbMinimum", "lbEpdr"}) {
        const QString text = dialog.findChild<QLabel*>(QLatin1String(name))->text();
        EXPECT_TRUE(text.contains(QLatin1Char(','))) << text.toStdString();
        // A digit, a point and a digit together would be an English decimal mark left in a label.
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d\\.\\d")))) << text.toStdString();
    }
}

} // namespace
