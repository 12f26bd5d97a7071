/*
 * Tests EqualizerDocument against a DiagramModel, a scripted importer and ScriptedDialogs. The
 * fixture's importer records the channel it was asked for and returns the `measurement` member.
 * The diagram's auto-scale and zoom hooks only bump counters, and `errors()` collects the
 * error-box texts in order. The tests cover the automatic fit and what it draws, its failure
 * messages, showing without active bands, setting a band from two cursors, clearing, slider
 * positions, saving and opening through the dialogs, and refinement. Each test changes
 * `measurement`, `xyChannel` or `selected` before the call it checks.
 */
#include "eq/equalizer_document.h"

#include "diagram/diagram_model.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using RecordKind = ScriptedDialogs::RecordKind;

// A 6 dB peak at 1000 Hz on a flat line, 20..20000 Hz in steps of 10.
EqCurve peakCurve(double height = 6)
{
    EqCurve c;
    // Gives a triangle 150 Hz wide on each side: at 1000 Hz the full height, at 925 Hz
    // 6*(1-75/150)=3, and 0 from 850 Hz down and 1150 Hz up. The loop yields (20000-20)/10+1 =
    // 1999 points, the count the tests expect for the import.
    for (int f = 20; f <= 20000; f += 10)
        c.append(float(f), float(height * std::max(0.0, 1.0 - std::abs(f - 1000.0) / 150.0)));
    return c;
}

class EqualizerDocumentTest : public ::testing::Test {
protected:
    EqualizerDocumentTest() : diagram(DiagramModel::create()), document(*diagram)
    {
        // Setting `measurement` to nullopt makes every import fail, which drives the read-error
        // paths.
        document.setImporter([this](int channel) -> std::optional<EqCurve> {
            importedFrom = channel;
            return measurement;
        });
        // These hooks only count calls, so tests can check how often the document asked the
        // diagram to rescale or zoom.
        diagram->onAutoScale = [this] { ++autoScales; };
        diagram->onZoomToMax = [this] { ++zooms; };
    }

    QStringList errors() const
    {
        QStringList texts;
        // Records keep the order the dialogs were raised, so comparing whole lists also checks the
        // order of the messages.
        for (const auto& r : dialogs.records()) {
            if (r.kind == RecordKind::ErrorBox)
                texts << r.text;
        }
        return texts;
    }

    std::unique_ptr<DiagramModel> diagram;
    EqualizerDocument document;
    ScriptedDialogs dialogs;
    // Starts as the 6 dB peak; tests that need another curve replace it before the first import.
    std::optional<EqCurve> measurement = peakCurve();
    int importedFrom = 0;
    int autoScales = 0;
    int zooms = 0;
};

TEST_F(EqualizerDocumentTest, AutomaticFitDrawsResultImportAndTarget)
{
    // The importer must receive this channel, as `importedFrom` shows below.
    document.xyChannel = 3;
    EXPECT_EQ(document.autoFit(dialogs), 1);
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(importedFrom, 3);
    const tdata& result = diagram->channel(1);
    const tdata& imported = diagram->channel(5);
    const tdata& target = diagram->channel(6);
    EXPECT_EQ(imported.DATASHORTTXT, "Akustra Import");
    // The import keeps all 1999 points of peakCurve.
    EXPECT_EQ(imported.DATAxCount, 1999u);
    EXPECT_EQ(imported.DATAPENwidth, 2);
    EXPECT_EQ(result.DATASHORTTXT, "Result");
    EXPECT_EQ(result.DATAxCount, 217u); // the test-frequency grid
    EXPECT_TRUE(result.DATAVISIBLE);
    EXPECT_FALSE(imported.DATAVISIBLE); // only the current channel is shown
    // The result channel becomes the diagram's current channel, which is why only channel 1 is
    // visible.
    EXPECT_EQ(diagram->xykanal, 1);
    EXPECT_EQ(target.DATASHORTTXT, "Target");
    EXPECT_EQ(target.DATAxCount, 2u);
    EXPECT_EQ(target.DATAPENwidth, 2);
    const TEQSetup& setup = document.setup();
    EXPECT_EQ(target.DATAx[0], float(setup.fmin));
    EXPECT_EQ(target.DATAx[1], float(setup.fmax));
    // The target is a flat two-point line from fmin to fmax at the setup's Target level.
    EXPECT_EQ(target.DATAy[0], setup.Target);
    // The last pass ran on the grid curve, whose last point is 19505 Hz.
    EXPECT_EQ(diagram->Longtxt, "Auto EQ fstart=100 fstop=19505");
    EXPECT_EQ(diagram->YAchse[0].INFO, "Vu/dB");
    EXPECT_EQ(zooms, 1);
    EXPECT_TRUE(document.targetOffsetEnabled);
    // Only the first 17 characters are compared: band number 1, switched on, fo written with five
    // digits.
    EXPECT_EQ(document.bandList()[0].left(17), "1<On > fo=01000Hz");
    EXPECT_EQ(document.bandList()[1], "EQ free: Set fo/Vu/Q value");
    // The RMS deviation is taken over the fitted points; after the EQ it must be smaller than
    // before.
    const RmsPair rms = document.rms();
    EXPECT_GT(rms.points, 1000);
    EXPECT_LT(rms.after, rms.before);
}

TEST_F(EqualizerDocumentTest, FailuresShowTheirMessagesAndKeepTheBands)
{
    // This band value must survive every failed call below.
    document.setup().Band[0].fo = 400;
    document.rangeStart = "abc";
    // The range text does not parse as a number, which gives the first message.
    EXPECT_EQ(document.autoFit(dialogs), 0);
    document.rangeStart = "100";
    measurement.reset();
    document.xyChannel = 4;
    // With no measurement the fit and the show fail with different texts, both naming channel 4.
    EXPECT_EQ(document.autoFit(dialogs), 0);
    EXPECT_FALSE(document.showWithEq(dialogs));
    EXPECT_EQ(document.setup().Band[0].fo, 400);
    EXPECT_EQ(errors(), QStringList({"fStart/fStop: Enter the frequency range in Hz.",
                                     "Measurement can not read from Akustra xy channel: 4. Select another xy "
                                     "channel or load a measurement within Akustra.",
                                     "Can not read measurement data from Akustra channel 4. Load first a "
                                     "measurement within Akustra or change the source channel."}));
    // Nothing was imported, so the import channel stays empty.
    EXPECT_EQ(diagram->channel(5).DATAxCount, 0u);

    // A flat measurement: nothing to fit, the bands reset and the target line drawn.
    dialogs.clear();
    measurement = peakCurve(0);
    // A height of 0 makes the curve flat, so the fit finds nothing to correct and returns 0.
    EXPECT_EQ(document.autoFit(dialogs), 0);
    EXPECT_EQ(errors(),
              QStringList({"Can not calculate an EQ for the selected frequency range. Check the chart "
                           "and adjust the frequency range fmin/fmax (disable Auto f range)."}));
    // On this failure the bands are reset, unlike the earlier failures, which kept fo at 400.
    EXPECT_EQ(document.setup().Band[0].fo, 0);
    EXPECT_EQ(diagram->channel(6).DATAxCount, 2u);
    EXPECT_EQ(diagram->channel(1).DATAxCount, 0u);
}

TEST_F(EqualizerDocumentTest, ShowWithoutActiveBandsCopiesTheImport)
{
    // The colour is set beforehand to show that the copy into channel 1 keeps the channel's own
    // colour.
    diagram->channel(1).DATACOLOR = 12345;
    diagram->channel(0).DATAxCount = 7; // the user's copied curve stays in the copy buffer
    ASSERT_TRUE(document.showWithEq(dialogs));
    EXPECT_EQ(diagram->Longtxt, "EQ manual");
    EXPECT_EQ(diagram->channel(1).DATAxCount, 1999u);
    EXPECT_EQ(diagram->channel(1).DATASHORTTXT, "Akustra Import");
    EXPECT_EQ(diagram->channel(1).DATACOLOR, 12345);
    EXPECT_EQ(diagram->channel(0).DATAxCount, 7u);
    // The target spans the import's first and last frequencies, 20 and 20000 Hz, which also become
    // fmin and fmax.
    EXPECT_EQ(diagram->channel(6).DATAx[0], 20.0f);
    EXPECT_EQ(diagram->channel(6).DATAx[1], 20000.0f);
    EXPECT_EQ(diagram->xykanal, 1);
    EXPECT_EQ(document.setup().fmin, 20);
    EXPECT_EQ(document.setup().fmax, 20000);
}

TEST_F(EqualizerDocumentTest, BandFromTheTwoCursors)
{
    // The order matters: before any show there is no measurement, then no band is selected, then a
    // cursor is missing or 0.
    EXPECT_FALSE(document.setBandFromCursors(900.0, 1100.0, dialogs));
    ASSERT_TRUE(document.showWithEq(dialogs));
    EXPECT_FALSE(document.setBandFromCursors(900.0, 1100.0, dialogs));
    document.selected = 2;
    EXPECT_FALSE(document.setBandFromCursors(std::nullopt, 1100.0, dialogs));
    EXPECT_FALSE(document.setBandFromCursors(0.0, 1100.0, dialogs));
    EXPECT_EQ(errors(), QStringList({"No measurement data found! Import first a frequency response.",
                                     "Select first a EQ from the list",
                                     "Set first with xy cursor 1 & 2 the range for the EQ calculation",
                                     "Set first with xy cursor 1 & 2 the range for the EQ calculation"}));
    // Cursors in reverse order, rounded half to even.
    ASSERT_TRUE(document.setBandFromCursors(1150.5, 869.5, dialogs));
    // The cursors are swapped and rounded half to even: 869.5 gives 870 and 1150.5 gives 1150, so
    // fStart < fStop.
    const TEQBand& band = document.setup().Band[2];
    EXPECT_EQ(band.fStart, 870);
    EXPECT_EQ(band.fStop, 1150);
    EXPECT_EQ(band.On, 1);
    EXPECT_EQ(band.fo, 1000);
    // The band sits on the 1000 Hz peak and cuts it by more than 5 dB.
    EXPECT_LT(band.Vu, -5);
    // The show ran again with the band: channel 1 is the equalised curve.
    EXPECT_EQ(diagram->channel(1).DATASHORTTXT, "Result");
    EXPECT_EQ(diagram->channel(1).DATAxCount, 217u);
    EXPECT_EQ(document.lastResponse().sampleRate, 11025);
}

TEST_F(EqualizerDocumentTest, ClearingBands)
{
    // Every band is given the same values so that each clear can be told apart.
    for (TEQBand& b : document.setup().Band) {
        b.fo = 500;
        b.Q = 1.5f;
        b.Vu = -3;
        b.On = 1;
    }
    // With no selection only an error is shown and no band changes.
    document.clearSelectedBand(dialogs);
    EXPECT_EQ(errors(), QStringList({"Select first an EQ channel."}));
    document.selected = 4;
    document.clearSelectedBand(dialogs);
    EXPECT_TRUE(document.setEqOn);
    // Clearing the selected band zeroes its gain but keeps fo, and switches the EQ on.
    EXPECT_EQ(document.setup().Band[4].fo, 500);
    EXPECT_EQ(document.setup().Band[4].Vu, 0.0f);
    // The scripted answer No leaves the bands as they were; Yes below resets every fo to 0 and
    // switches the EQ off.
    dialogs.queueAnswer(UserDialogs::Button::No);
    document.clearAll(dialogs);
    EXPECT_EQ(document.setup().Band[0].fo, 500);
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    document.clearAll(dialogs);
    EXPECT_FALSE(document.setEqOn);
    for (const TEQBand& b : document.setup().Band)
        EXPECT_EQ(b.fo, 0);
    EXPECT_EQ(dialogs.records().back().text, "Clear all EQ settings?");
}

TEST_F(EqualizerDocumentTest, SlidersShowTenths)
{
    TEQBand band;
    band.Vu = -4.46f;
    band.Q = 2.44f;
    // Positions are tenths: -4.46 dB gives -45 and Q 2.44 gives 24.
    EXPECT_EQ(EqualizerDocument::gainSliderPosition(band), -45);
    EXPECT_EQ(EqualizerDocument::qSliderPosition(band), 24);
    band.Vu = 99;
    band.Q = 0;
    // Out-of-range values are clamped: gain 99 goes to 150 and Q 0 goes to 1.
    EXPECT_EQ(EqualizerDocument::gainSliderPosition(band), 150);
    EXPECT_EQ(EqualizerDocument::qSliderPosition(band), 1);
}

TEST_F(EqualizerDocumentTest, OpenAndSaveThroughTheDialogs)
{
    TestFolder folder;
    document.setup().Band[0].fo = 321;
    document.modified = true;
    // The entered name has no extension; the file lands as links.eqs.
    dialogs.queueInput(folder.file("links"));
    ASSERT_TRUE(document.FileSave(dialogs, folder.path()));
    EXPECT_FALSE(document.modified);
    // The saved file is expected to be exactly 380 bytes long.
    EXPECT_EQ(folder.read("links.eqs").size(), 380);

    document.setup().Band[0].fo = 0;
    // A cancelled file dialog makes the read return false without loading anything.
    dialogs.queueCancelledInput();
    EXPECT_FALSE(document.FileRead(QString(), dialogs));
    dialogs.queueInput(folder.file("links.eqs"));
    ASSERT_TRUE(document.FileRead(QString(), dialogs));
    EXPECT_EQ(document.setup().Band[0].fo, 321);
    // A successful read resets the band selection to 0.
    EXPECT_EQ(document.selected, 0);
    EXPECT_FALSE(document.FileRead(folder.file("fehlt.eqs"), dialogs));

    dialogs.clear();
    // The folder does not exist, so writing fails with the file's full path in the message.
    EXPECT_FALSE(document.saveTo(folder.file("fehlt/x.eqs"), dialogs));
    EXPECT_EQ(errors(), QStringList({"Can not write the EQ file: " + folder.file("fehlt/x.eqs")}));
}

TEST_F(EqualizerDocumentTest, RefinementNeverMakesTheFitWorse)
{
    // A 9 dB peak makes the fit place at least one band, so refinement has something to work on.
    measurement = peakCurve(9);
    ASSERT_GT(document.autoFit(dialogs), 0);
    const TEQSetup fitted = document.setup();
    const double fitRms = document.rms().after;
    const EqualizerDocument::Refinement r = document.refine(dialogs);
    // Refinement reports the fit's RMS as its starting value and never ends above it; the
    // document's RMS becomes the refined value.
    EXPECT_DOUBLE_EQ(r.rmsFit, fitRms);
    EXPECT_LE(r.rmsRefined, r.rmsFit);
    EXPECT_DOUBLE_EQ(document.rms().after, r.rmsRefined);
    for (int n = 0; n < eqBandCount; ++n) {
        const TEQBand& b = document.setup().Band[n];
        // Refinement keeps the set of active bands, and it keeps each active band within
        // fmin..fmax, |Vu| <= 15 and Q in 0.1..10.
        EXPECT_EQ(b.fo > 0, fitted.Band[n].fo > 0) << n;
        if (b.fo > 0) {
            EXPECT_GE(b.fo, document.setup().fmin);
            EXPECT_LE(b.fo, document.setup().fmax);
            EXPECT_LE(std::abs(b.Vu), 15.0f);
            EXPECT_GE(b.Q, 0.1f);
            EXPECT_LE(b.Q, 10.0f);
        }
    }
}

} // namespace
