// The crossover assistant opened from the editor's "Wizard" and driven through its pages.
#include "crossover/ui/crossover_assistant_window.h"
#include "crossover/ui/crossover_window.h"
#include "crossover/ui/simulation_panel.h"
#include "diagram/diagram_model.h"
#include "diagram/ui/diagram_window.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"

#include "shell_fixture.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

class CrossoverAssistantTest : public ::testing::Test, protected WindowTestEnvironment {
protected:
    CrossoverAssistantTest()
    {
        // The diagram window is built from *diagram, which is declared and therefore constructed
        // earlier, as the document is before the window.
        window.setDiagram(*diagram, &diagramWindow);
        assistant.connectEditor(window, config, dialogs);
        // The editor's Wizard action runs this callback and opens the assistant for the editor.
        window.setAssistant([this] { assistant.openForEditor(); });
        window.show();
    }

    // Scans every grid cell, with 1-based columns and rows, and considers only kinds 10 to 14. It
    // returns the first cell with that label, or nullptr.
    const TFWBauteil* part(const QString& label)
    {
        for (int c = 1; c <= FWArray::columns; ++c)
            for (int r = 1; r <= FWArray::rows; ++r) {
                const TFWBauteil& cell = window.document().grid.at(c, r);
                if (cell.kind >= 10 && cell.kind <= 14 && cellLabel(cell) == label)
                    return &cell;
            }
        return nullptr;
    }
    void enterLowPass(const QString& f1, const QString& z1)
    {
        window.action(QStringLiteral("acWizard"))->trigger();
        // Choices by index: type 1, slope 1 and family 0, followed by the frequency and the
        // impedance.
        assistant.typeChoice()->setCurrentIndex(1); // Woofer / Bass
        assistant.slopeChoice()->setCurrentIndex(1);
        assistant.familyChoice()->setCurrentIndex(0);
        assistant.field(QStringLiteral("edF1"))->setText(f1);
        assistant.field(QStringLiteral("edZ1"))->setText(z1);
    }

    FWDocument document;
    std::unique_ptr<DiagramModel> diagram = DiagramModel::create();
    DiagramWindow diagramWindow{*diagram, dialogs};
    CrossoverWindow window{document, config, dialogs};
    CrossoverAssistantWindow assistant;
};

TEST_F(CrossoverAssistantTest, SchematicPlacesTheCalculatedLowPassAsOneUndoableEdit)
{
    enterLowPass(QStringLiteral("1000"), QStringLiteral("8"));
    EXPECT_TRUE(assistant.isVisible());
    QTest::mouseClick(assistant.schematicButton(), Qt::LeftButton);
    EXPECT_FALSE(assistant.isVisible());
    ASSERT_NE(part(QStringLiteral("L1")), nullptr);
    ASSERT_NE(part(QStringLiteral("C1")), nullptr);
    // The placed values must match within 0.005.
    EXPECT_NEAR(part(QStringLiteral("L1"))->value, 1.80, 0.005);
    EXPECT_NEAR(part(QStringLiteral("C1"))->value, 14.07, 0.005);
    EXPECT_EQ(window.document().basis.fu, 1000.0f);
    EXPECT_EQ(window.document().basis.Zu, 8.0f);
    EXPECT_EQ(window.document().basis.FilterOrdnungdB, 12);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Simulation :"));
    // The build also fills channel 1 of the diagram with 363 points.
    EXPECT_EQ(diagram->channel(1).DATAxCount, 363u);
    // The whole build is one step back.
    window.action(QStringLiteral("acUndo"))->trigger();
    EXPECT_EQ(part(QStringLiteral("L1")), nullptr);

    // A second build with channel 1 taken goes into channel 2.
    window.action(QStringLiteral("acRedo"))->trigger();
    enterLowPass(QStringLiteral("1200"), QStringLiteral("8"));
    QTest::mouseClick(assistant.schematicButton(), Qt::LeftButton);
    EXPECT_EQ(diagram->channel(2).DATAxCount, 363u);
    EXPECT_EQ(window.simulationPanel()->channelChoice()->currentIndex(), 1);
}

TEST_F(CrossoverAssistantTest, LeavingAPageWithAFaultyInputStaysThereWithItsMessage)
{
    enterLowPass(QString(), QStringLiteral("8"));
    // With F1 empty, the move to page 1 is reverted to page 0 and a message mentioning "invalid"
    // is shown.
    assistant.pages()->setCurrentIndex(1);
    EXPECT_EQ(assistant.pages()->currentIndex(), 0);
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("invalid")));
    assistant.field(QStringLiteral("edF1"))->setText(QStringLiteral("2500"));
    assistant.pages()->setCurrentIndex(2);
    EXPECT_EQ(assistant.pages()->currentIndex(), 2);
    // An impedance that is not a number keeps the assistant on page 2.
    assistant.field(QStringLiteral("edZ1"))->setText(QStringLiteral("acht"));
    assistant.pages()->setCurrentIndex(3);
    EXPECT_EQ(assistant.pages()->currentIndex(), 2);
}

TEST_F(CrossoverAssistantTest, LinkwitzRileyTakesOnlyEvenSlopes)
{
    window.action(QStringLiteral("acWizard"))->trigger();
    assistant.familyChoice()->setCurrentIndex(5);
    // Family 5 with slope index 2 is refused and set back to index 1, with a message mentioning
    // 12dB/Oct. Index 3 is accepted.
    assistant.slopeChoice()->setCurrentIndex(2);
    EXPECT_EQ(assistant.slopeChoice()->currentIndex(), 1);
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("12dB/Oct")));
    assistant.slopeChoice()->setCurrentIndex(3);
    EXPECT_EQ(assistant.slopeChoice()->currentIndex(), 3);
}

TEST_F(CrossoverAssistantTest, ReadZTakesTheModelsImpedanceAtTheFrequency)
{
    window.document().simu.R = QStringLiteral("8");
    window.action(QStringLiteral("acWizard"))->trigger();
    assistant.field(QStringLiteral("edF1"))->setText(QStringLiteral("2500"));
    QTest::mouseClick(assistant.readZButton(), Qt::LeftButton);
    // The resistive model measured through the 10 kohm source: 8 · 10000 / 10008.
    EXPECT_EQ(assistant.field(QStringLiteral("edZ1"))->text(), QStringLiteral("7.99"));
    // The editor's crossover and the diagram stay untouched.
    EXPECT_EQ(diagram->channel(6).DATAxCount, 0u);
    EXPECT_FALSE(window.editor().Aenderungsflag());
}

} // namespace
