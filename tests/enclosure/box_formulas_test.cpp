// The box formulas against hand calculations and against the textbook relations they come from.
#include "enclosure/box_formulas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace boxformula;

// Small's closed-box relations, written the other way round: a box of Vb = Vas/α gives
// Qtc = Qts·√(α + 1) and fc = fs·√(α + 1).
struct SealedCase {
    double qts, vas, fs, qtc;
    double volume; // l, by hand
    double fc;     // Hz, by hand
};

const SealedCase kSealed[] = {
    // qts   vas    fs     qtc    volume                 fc
    {0.4, 50.0, 30.0, 0.707, 23.53986623471013, 53.025},
    {0.35, 120.0, 22.0, 0.5, 14.7 / 0.1275, 31.428571428571431}, // 120·0.35²/(0.5² − 0.35²)
    {0.55, 18.0, 45.0, 1.1, 6.0, 90.0},
};

TEST(BoxFormulas, SealedVolumeAndResonanceMatchHandValuesAndSmallsRelations)
{
    for (const SealedCase& c : kSealed) {
        const double vb = sealedVolume(c.vas, c.qts, c.qtc);
        EXPECT_NEAR(vb, c.volume, 1e-9 * c.volume);
        EXPECT_NEAR(sealedResonance(c.fs, c.qts, c.qtc), c.fc, 1e-9 * c.fc);
        const double alpha = c.vas / vb;
        EXPECT_NEAR(sealedQtcForVolume(c.qts, c.vas, vb), c.qts * std::sqrt(alpha + 1), 1e-12);
        EXPECT_NEAR(sealedQtcForVolume(c.qts, c.vas, vb), c.qtc, 1e-12);
        EXPECT_NEAR(sealedResonanceForVolume(c.fs, c.vas, vb), c.fc, 1e-9 * c.fc);
    }
}

TEST(BoxFormulas, DampingAddsItsPercentageToTheNetVolume)
{
    EXPECT_NEAR(netVolume(23.53986623471013, 20), 19.616555195591776, 1e-12);
    EXPECT_DOUBLE_EQ(grossVolume(50, 20), 60);
    EXPECT_DOUBLE_EQ(netVolume(grossVolume(37.5, 15), 15), 37.5);
    EXPECT_DOUBLE_EQ(netVolume(40, 0), 40);
}

TEST(BoxFormulas, PowerIsExpOfLogWithZeroTakenAsOneHundredth)
{
    EXPECT_NEAR(power(0.4, 2.87), 0.07209616684861182, 1e-15);
    EXPECT_NEAR(power(0.0, 2.0), 1e-4, 1e-18);
    EXPECT_DOUBLE_EQ(power(8.0, 1.0 / 3.0), 2.0);
    EXPECT_TRUE(std::isnan(power(-1.0, 0.5)));
}

TEST(BoxFormulas, AutomaticVentedAlignment)
{
    // Qts 0.4, Vas 50 l, fs 30 Hz: 15·50·0.4^2.87, 0.42·30/0.4^0.9, 0.26·30/0.4^1.4.
    EXPECT_NEAR(ventedVolume(50, 0.4), 54.072125136458865, 1e-9);
    EXPECT_NEAR(ventedFb(30, 0.4), 28.741971401497647, 1e-9);
    EXPECT_NEAR(ventedF3(30, 0.4), 28.132648165190663, 1e-9);
}

TEST(BoxFormulas, VentedBoxOfAGivenVolume)
{
    EXPECT_NEAR(ventedF3ForVolume(30, 50, 40), 33.54101966249685, 1e-9);
    EXPECT_NEAR(ventedFbForVolume(30, 50, 40), 32.22051360165091, 1e-9);
    EXPECT_NEAR(ventedRipple(0.4, 50, 40), 0.8352018969539863, 1e-9);
    // Vb = Vas gives f3 = fs and fb = fs.
    EXPECT_DOUBLE_EQ(ventedF3ForVolume(30, 50, 50), 30);
    EXPECT_NEAR(ventedFbForVolume(30, 50, 50), 30, 1e-12);
    // A non-positive argument of the logarithm counts as −10 decades.
    EXPECT_DOUBLE_EQ(ventedRipple(0.0, 50, 40), -200);
}

TEST(BoxFormulas, PortLengthOfASevenCentimetreRoundPort)
{
    EXPECT_NEAR(roundPortArea(7), 38.48451000647496, 1e-12);
    // With the area as the field shows it, 38.48 cm²: 29830·38.48/(900·50) − √38.48.
    EXPECT_NEAR(portLength(30, 30, 50, 38.48), 19.304739476736113, 1e-9);
    EXPECT_DOUBLE_EQ(portLength(0, 30, 50, 38.48), 0);
    EXPECT_DOUBLE_EQ(portLength(-5, 30, 50, 38.48), 0);
}

// The port that portLength gives, with the end correction added back, resonates with the box at
// fb by the textbook Helmholtz formula fb = c/(2π)·√(S/(V·Leff)) for c = 343 m/s (the constant
// 29830 stands for 343.2 m/s, so the two agree to 0.05 %).
TEST(BoxFormulas, PortLengthTunesTheBoxByHelmholtz)
{
    const double cases[][3] = {
        // fb    Vb (l)  area (cm²)
        {30.0, 50.0, 38.48},
        {45.0, 20.0, 20.0},
        {22.0, 150.0, 100.0},
    };
    for (const auto& c : cases) {
        const double fb = c[0], vb = c[1], area = c[2];
        const double effective = (portLength(40, fb, vb, area) + std::sqrt(area)) / 100; // m
        const double helmholtz = 343.0 / (2 * M_PI) * std::sqrt(area * 1e-4 / (vb * 1e-3 * effective));
        EXPECT_NEAR(helmholtz / fb, 1.0, 6e-4) << fb;
    }
}

TEST(BoxFormulas, SeriesResistanceRaisesQes)
{
    // Qes 0.5, Re 6 ohm, Rg 1 ohm: Qes' = 7·0.5/6; Qts' is the parallel combination with Qms.
    const double qes = adjustedQes(0.5, 6, 1);
    EXPECT_NEAR(qes, 0.5833333333333334, 1e-15);
    EXPECT_NEAR(totalQ(qes, 3), 1 / (1 / qes + 1 / 3.0), 1e-15);
    EXPECT_NEAR(totalQ(qes, 3), 0.4883720930232558, 1e-15);
    EXPECT_DOUBLE_EQ(adjustedQes(0.5, 6, 0), 0.5);
}

TEST(BoxFormulas, QuarterWaveLineShortenedByReductionAndVortexFactors)
{
    EXPECT_NEAR(lineLength(343, 0.8, 40, 0.15), 1.565, 1e-12);
    // Without reduction and vortex the line is a quarter wave long.
    EXPECT_NEAR(lineLength(343, 1, 50, 0), 343.0 / 50 / 4, 1e-12);
}

} // namespace
