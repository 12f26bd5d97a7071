/*
 * Tests two panels of the DCX2496 link without a device. The crossover page reads each way's
 * crossover file through the project and a folder callback, lists one line per setup, and marks a
 * failed read in red. The EQ panel shows the stored target indices in its two combo boxes, writes
 * every change back into the stored settings, and refuses to send while the setup has no band.
 */
#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "eq/eq_setup.h"
#include "links/dcx_bridge.h"
#include "links/ui/dcx_crossover_page.h"
#include "links/ui/dcx_eq_panel.h"
#include "project/project_document.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

namespace {

TEST(DcxCrossoverPage, ShowsTheReadAndMarksErrorsRed)
{
    ensureTestApplication();
    LocaleScope english(LocaleScope::english());
    TestFolder folder;
    ScriptedDialogs dialogs;
    FWDocument document;
    // A Linkwitz-Riley low-pass at 24 dB and 2500 Hz, as the expected list line spells it out.
    document.basis.Filterart = 5;
    document.basis.Filtertyp = 2;
    document.filterTypeByte = 2;
    document.basis.FilterOrdnungdB = 24;
    document.basis.fu = 2500;
    ASSERT_TRUE(writeCrossoverFile(folder.file("way1.fwd"), document, dialogs));
    ProjectDocument project;
    // A bare file name, resolved against the folder that the page's callback returns.
    project.ways[1].FWDatei = QStringLiteral("way1.fwd");

    DcxBridge bridge;
    DcxCrossoverPage page(
        bridge, [&project]() -> const ProjectDocument& { return project; },
        [&folder] { return folder.path(); }, dialogs);
    page.readProjectFiles();
    ASSERT_EQ(page.setupList()->count(), 1);
    EXPECT_EQ(page.setupList()->item(0)->text(),
              "Way 1 Filter type=Linkwitz-Riley,  Slope=24dB, Low-Pass , fg=2500Hz, Vu=0.0dB Phase=0°");
    EXPECT_NE(page.setupList()->item(0)->foreground().color(), QColor(Qt::red));
    // A read with no errors fills four lines of notes.
    EXPECT_EQ(page.infoList()->count(), 4);

    // Way 2's file is first created empty and then overwritten with another filter type. Way 3 is
    // given by its full path, with a corner frequency of 10 Hz.
    project.ways[2].FWDatei = folder.write("cheby.fwd", "");
    document.basis.Filterart = 2;
    ASSERT_TRUE(writeCrossoverFile(folder.file("cheby.fwd"), document, dialogs));
    document.basis.fu = 10;
    ASSERT_TRUE(writeCrossoverFile(folder.file("low.fwd"), document, dialogs));
    project.ways[3].FWDatei = folder.file("low.fwd");
    page.readProjectFiles();
    // After the second read the first row is red and the note list is empty.
    EXPECT_EQ(page.setupList()->item(0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(page.infoList()->count(), 0);
}

TEST(DcxEqPanel, StoresTheTargetsAndShowsTheNotes)
{
    ensureTestApplication();
    ScriptedDialogs dialogs;
    AppConfig::EQ stored;
    stored.DCX2496In1 = 2;
    stored.DCX2496In2 = 0;
    TEQSetup bands;
    DcxBridge bridge;
    DcxEqPanel panel(
        bridge, stored, [&bands]() -> const TEQSetup& { return bands; }, dialogs);
    // Stored index 2 shows as "Out2", and 0 as "Off".
    EXPECT_EQ(panel.firstTarget()->currentText(), "Out2");
    EXPECT_EQ(panel.secondTarget()->currentText(), "Off");
    EXPECT_EQ(panel.inputNote()->text(), "none");
    panel.secondTarget()->setCurrentIndex(9);
    // The panel holds the settings by reference, so choosing index 9 changes them directly.
    EXPECT_EQ(stored.DCX2496In2, 9);
    // No band: refused before any connection.
    panel.transmit();
    // A default setup has no band, so the send stops with this message and the display still reads
    // EQ off.
    EXPECT_EQ(dialogs.texts(), QStringList{"No EQ data to transmit to the DCX2496."});
    EXPECT_EQ(panel.lcd()->text(), "DCX2496  EQ OFF");
}

} // namespace
