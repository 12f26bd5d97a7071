// The measured driver model in the crossover editor's simulation panel, chosen and run the way a
// user does it: the model by keyboard, the files by the "…" buttons (scripted file dialogs), the
// way's level typed and its polarity clicked, then "Simulation".
#include "crossover/fw_file.h"
#include "crossover/simulation_run.h"
#include "crossover/ui/crossover_window.h"
#include "crossover/ui/simulation_panel.h"
#include "diagram/diagram_model.h"
#include "diagram/ui/diagram_window.h"
#include "project/project_document.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"

#include "shell_fixture.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <cmath>

namespace {

class MeasuredModelWindowTest : public ::testing::Test, protected WindowTestEnvironment {
protected:
    MeasuredModelWindowTest()
    {
        config.fwEditor.Pfad = env.folder.path();
        window.setDiagram(*diagram, &diagramWindow);
        window.resize(1180, 640);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
    }

    SimulationPanel& panel() { return *window.simulationPanel(); }
    void type(QLineEdit* edit, const QString& text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    FWDocument document;
    std::unique_ptr<DiagramModel> diagram = DiagramModel::create();
    DiagramWindow diagramWindow{*diagram, dialogs};
    CrossoverWindow window{document, config, dialogs};
};

TEST_F(MeasuredModelWindowTest, PickTheMeasuredModelWithTheProjectsFilesAndRunIt)
{
    // The project's way 1 is this crossover, with its response measured from 50 Hz to 10 kHz and
    // its impedance beside it.
    QByteArray frd = "* woofer\r\n", zma = "* woofer\r\n", otherZma;
    for (double f = 50; f <= 10000; f *= 1.05946309436)
        frd += QByteArray::number(f, 'g', 8) + " 88 0\r\n";
    frd += "10000 88 0\r\n";
    for (double f = 10; f <= 30000; f *= 2)
        zma += QByteArray::number(f, 'g', 8) + " 8 0\r\n", otherZma += QByteArray::number(f, 'g', 8) + " 4 0\r\n";
    const QString frdFile = env.folder.write(QStringLiteral("woofer.frd"), frd);
    const QString zmaFile = env.folder.write(QStringLiteral("woofer.zma"), zma);
    const QString otherZmaFile = env.folder.write(QStringLiteral("other.zma"), otherZma);
    FWDocument way;
    way.simu.R = QStringLiteral("8");
    ScriptedDialogs quiet;
    const QString wayFile = env.folder.file(QStringLiteral("way1.fwd"));
    ASSERT_TRUE(writeCrossoverFile(wayFile, way, quiet));
    ProjectDocument project;
    project.ways[1].FWDatei = QStringLiteral("way1.fwd");
    project.ways[1].Dateiname = frdFile;
    window.setProject(&project, {});
    window.editor().openFile(wayFile);
    ASSERT_EQ(window.editor().CrossoverFileName(), wayFile);

    // The model by keyboard: "R " → "Z" → "Measured"; the project's files come with it.
    QTest::keyClick(panel().modelChoice(), Qt::Key_Down);
    QTest::keyClick(panel().modelChoice(), Qt::Key_Down);
    ASSERT_EQ(window.document().simu.model, DriverModel::Measured);
    EXPECT_EQ(window.document().simu.frdFile, frdFile);
    EXPECT_EQ(window.document().simu.zmaFile, zmaFile);
    EXPECT_TRUE(panel().frdButton()->isVisible());
    EXPECT_TRUE(panel().field(QStringLiteral("edRe"))->isHidden() || !panel().field(QStringLiteral("edRe"))->isVisible());
    EXPECT_EQ(panel().field(QStringLiteral("edZma"))->text(), zmaFile);

    // Another impedance file through the "…" button, then back with Undo.
    dialogs.queueInput(otherZmaFile);
    QTest::mouseClick(panel().zmaButton(), Qt::LeftButton);
    EXPECT_EQ(window.document().simu.zmaFile, otherZmaFile);
    window.editor().undoStack().undo();
    EXPECT_EQ(window.document().simu.zmaFile, zmaFile);
    EXPECT_EQ(panel().field(QStringLiteral("edZma"))->text(), zmaFile);

    // The way: 2 dB down, 343 mm behind, inverted.
    type(panel().field(QStringLiteral("edLevel")), QStringLiteral("-2"));
    type(panel().field(QStringLiteral("edOffset")), QStringLiteral("343"));
    QTest::mouseClick(panel().invertedBox(), Qt::LeftButton, {}, QPoint(8, panel().invertedBox()->height() / 2));
    EXPECT_EQ(window.document().simu.levelDb, QStringLiteral("-2"));
    EXPECT_EQ(window.document().simu.offsetMm, QStringLiteral("343"));
    EXPECT_EQ(window.document().basis.Polung, 1);
    EXPECT_TRUE(window.editor().Aenderungsflag());

    QTest::mouseClick(panel().simulateButton(), Qt::LeftButton);
    // The one file dialog, and no message.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Choose the impedance measurement")});
    const tdata& curve = diagram->channel(1);
    ASSERT_GT(curve.DATAxCount, 100u);
    EXPECT_EQ(curve.DATAx[0], 50.0f); // the curve starts where the measurement starts
    EXPECT_EQ(curve.DATAx[curve.DATAxCount - 1], 9901.0f);
    // 8 ohm behind 0.01 ohm and three 1 milliohm links: 88 dB − 2 dB and a hair.
    EXPECT_NEAR(curve.DATAy[0], 86.0 + 20 * std::log10(8.0 / 8.013), 1e-3);

    // The group delay of the same run: the 343 mm are 1 ms.
    panel().displayChoice()->setCurrentIndex(static_cast<int>(SimuDisplay::GroupDelay));
    QTest::mouseClick(panel().simulateButton(), Qt::LeftButton);
    EXPECT_EQ(curve.DATAMODE, 2);
    EXPECT_NEAR(curve.DATAy[curve.DATAxCount / 2], 1.0, 1e-3);
}

} // namespace
