/*
 * Tests the Thiele-Small fit against synthetic and measured impedance curves. Catalogue values are
 * read from the shipped driver database and turned into a noisy impedance curve of the classical
 * model. In the main case the curve is written to a ZMA file and read back before fitting, and the
 * fitted parameters must match within set tolerances. Further tests cover sealed-box and
 * added-mass evaluation, a curve without phase, the errors for unusable curves, and three measured
 * files of one woofer compared with published values.
 */
#include "db/ts_fit.h"
#include "diagram/curve_file.h"
#include "shell/scripted_dialogs.h"
#include "shell/shipped_data.h"
#include "sqlite_file_reader.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>

namespace {

// Relative deviation of a fitted value from the expected one.
double deviation(double fitted, double expected)
{
    // e.g. 0.98 against 1.0 gives 0.02; the expected value must not be zero.
    return std::abs(fitted / expected - 1.0);
}

ImpedanceMeasurement measurementOf(const CurveData& curve)
{
    return {curve.x, curve.y, curve.phase};
}

std::optional<ImpedanceMeasurement> readZma(const QString& path)
{
    ScriptedDialogs dialogs;
    const auto curve = readCurveFile(path, dialogs);
    // A file that cannot be read as a curve gives nullopt, which the callers assert against.
    if (!curve)
        return std::nullopt;
    return measurementOf(*curve);
}

struct CatalogueDriver {
    const char* name;
    double Re = 0, fs = 0, Qms = 0, Qes = 0, Le = 0; // Le in mH
    double Vas = 0, Sd = 0, Mms = 0;                 // litres, cm², g
};

// The values of a shipped catalogue record, read from the shipped database file.
CatalogueDriver catalogueDriver(const char* name)
{
    SqliteFileReader reader(shippedDatabaseDir() + QStringLiteral("lsp_db.db"),
                            QStringLiteral("ts-fit-catalogue"));
    // The column name is pasted into the SQL text, while the driver name is bound as a parameter.
    const auto field = [&](const char* column) {
        return reader
            .value(QStringLiteral("SELECT %1 FROM speaker WHERE BEZ = ?").arg(QLatin1String(column)),
                   QString::fromUtf8(name))
            .toDouble();
    };
    CatalogueDriver d{name};
    d.Re = field("Re");
    d.fs = field("fms");
    d.Qms = field("qms");
    d.Qes = field("qes");
    d.Le = field("LE");
    d.Vas = field("Vas");
    d.Sd = field("Sd");
    d.Mms = field("MMS");
    return d;
}

// The impedance of the classical model (plain inductance) on 300 log-spaced points from 10 Hz to
// 20 kHz, each multiplied by 1 + ε with ε complex, both parts normally distributed with σ = 1 %.
// In a sealed box of volume Vb the air's stiffness adds to the suspension's: fs, Qms and Qes all
// rise by √(1 + Vas/Vb).
CatalogueDriver inBox(CatalogueDriver d, double vbLitres)
{
    // e.g. Vb equal to Vas gives √2 ≈ 1.414, so an fs of 50 Hz becomes about 70.7 Hz.
    const double rise = std::sqrt(1.0 + d.Vas / vbLitres);
    d.fs *= rise;
    d.Qms *= rise;
    d.Qes *= rise;
    return d;
}

CurveData syntheticZma(const CatalogueDriver& d, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 0.01);
    CurveData curve;
    constexpr int points = 300;
    for (int i = 0; i < points; ++i) {
        // f = 10·2000^(i/299): i = 0 gives 10 Hz and i = 299 gives 20 kHz, each step the same
        // ratio.
        const double f = 10.0 * std::pow(2000.0, double(i) / (points - 1));
        const double w = 2 * std::numbers::pi * f;
        // The motional peak adds Re·Qms/Qes at fs; e.g. Re 6, Qms 3, Qes 0.5 add 36 ohm.
        const double res = d.Re * d.Qms / d.Qes;
        const std::complex<double> z = d.Re + std::complex<double>(0, w * d.Le / 1000.0) +
                                       res / std::complex<double>(1.0, d.Qms * (f / d.fs - d.fs / f));
        const std::complex<double> noisy = z * std::complex<double>(1.0 + noise(random), noise(random));
        curve.x.push_back(f);
        curve.y.push_back(std::abs(noisy));
        // Phase is stored in degrees, as the curve files hold it.
        curve.phase.push_back(std::arg(noisy) * 180.0 / std::numbers::pi);
    }
    return curve;
}

class CatalogueFit : public testing::TestWithParam<const char*> {};

// Written as a ZMA file and read back, as a user's measurement comes in.
TEST_P(CatalogueFit, GivesBackFsQmsQesAndReWithinTwoPercent)
{
    const CatalogueDriver d = catalogueDriver(GetParam());
    ASSERT_GT(d.fs, 0) << GetParam();
    TestFolder folder;
    ScriptedDialogs dialogs;
    const QString path = folder.file(QStringLiteral("generated.zma"));
    // A fixed seed makes the noise, and so the fitted values, the same on every run.
    ASSERT_TRUE(writeCurveFile(path, syntheticZma(d, 20261213), CurveFileKind::Zma, dialogs));
    const auto z = readZma(path);
    ASSERT_TRUE(z);
    ThieleSmallFitError error{};
    const auto fit = fitThieleSmall(*z, &error);
    ASSERT_TRUE(fit) << int(error);
    EXPECT_LT(deviation(fit->fs, d.fs), 0.02) << fit->fs << " vs " << d.fs;
    EXPECT_LT(deviation(fit->Qms, d.Qms), 0.02) << fit->Qms << " vs " << d.Qms;
    EXPECT_LT(deviation(fit->Qes, d.Qes), 0.02) << fit->Qes << " vs " << d.Qes;
    EXPECT_LT(deviation(fit->Re, d.Re), 0.02) << fit->Re << " vs " << d.Re;
    EXPECT_LT(deviation(fit->Le, d.Le), 0.05) << fit->Le << " vs " << d.Le;
    // Qts must be derived exactly from the fitted Qms and Qes.
    EXPECT_NEAR(fit->Qts, fit->Qms * fit->Qes / (fit->Qms + fit->Qes), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(ShippedDrivers, CatalogueFit,
                         testing::Values("Example TW25 silk dome", "Example DM50 soft dome",
                                         "Example MI130 polypropylene cone",
                                         "Example WO170 polypropylene cone", "Example WO300 subwoofer"));

TEST(SealedBox, GivesBackVasAndWithSdTheMovingMass)
{
    const CatalogueDriver d = catalogueDriver("Example WO170 polypropylene cone");
    const double vb = d.Vas; // the box as stiff as the suspension: fc = fs·√2
    const auto free = fitThieleSmall(measurementOf(syntheticZma(d, 1)));
    const auto boxed = fitThieleSmall(measurementOf(syntheticZma(inBox(d, vb), 2)));
    ASSERT_TRUE(free && boxed);
    // The boxed resonance must lie within 2 % of fs·√2.
    EXPECT_NEAR(boxed->fs, d.fs * std::sqrt(2.0), 0.02 * d.fs * std::sqrt(2.0));
    const auto m = sealedBoxParameters(*free, *boxed, vb, d.Sd);
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->Vas);
    EXPECT_LT(deviation(*m->Vas, d.Vas), 0.05) << *m->Vas << " vs " << d.Vas;
    EXPECT_LT(deviation(m->Mms, d.Mms), 0.05) << m->Mms << " vs " << d.Mms;
    // Without Sd only Vas is known.
    const auto vasOnly = sealedBoxParameters(*free, *boxed, vb, std::nullopt);
    ASSERT_TRUE(vasOnly && vasOnly->Vas);
    EXPECT_DOUBLE_EQ(*vasOnly->Vas, *m->Vas);
    EXPECT_EQ(vasOnly->Mms, 0);
    // A "box" that did not raise the resonance tells nothing.
    EXPECT_FALSE(sealedBoxParameters(*free, *free, vb, d.Sd));
}

TEST(MagnitudeOnly, AFileWithoutPhaseIsFittedOnItsMagnitude)
{
    const CatalogueDriver d = catalogueDriver("Example MI130 polypropylene cone");
    CurveData curve = syntheticZma(d, 7);
    // With no phase the fit works on the magnitude alone; Re and the Q values get 3 % instead of 2
    // %.
    curve.phase.clear();
    const auto fit = fitThieleSmall(measurementOf(curve));
    ASSERT_TRUE(fit);
    EXPECT_LT(deviation(fit->fs, d.fs), 0.02) << fit->fs;
    EXPECT_LT(deviation(fit->Re, d.Re), 0.03) << fit->Re;
    EXPECT_LT(deviation(fit->Qms, d.Qms), 0.03) << fit->Qms;
    EXPECT_LT(deviation(fit->Qes, d.Qes), 0.03) << fit->Qes;
}

TEST(FitErrors, TooFewPointsNoResonanceAndAPeakCutOffAreTold)
{
    const CatalogueDriver d = catalogueDriver("Example WO200 paper cone");
    const CurveData curve = syntheticZma(d, 3);
    struct Case {
        const char* name;
        ImpedanceMeasurement z;
        ThieleSmallFitError error;
    };
    ImpedanceMeasurement few = measurementOf(curve);
    // Nine points give TooFewPoints.
    few.frequency.resize(9);
    few.magnitude.resize(9);
    few.phase.resize(9);
    ImpedanceMeasurement above = measurementOf(curve); // starts far above the resonance
    ImpedanceMeasurement cut = measurementOf(curve);   // ends on the peak's upper flank
    for (auto* z : {&above, &cut}) {
        ImpedanceMeasurement kept;
        for (std::size_t i = 0; i < z->frequency.size(); ++i) {
            const double f = z->frequency[i];
            // One loop builds both cases: above keeps points over 10·fs, cut keeps points under
            // 1.15·fs; e.g. fs 30 Hz leaves above starting past 300 Hz and cut ending below 34.5
            // Hz.
            if (z == &above ? f > 10 * d.fs : f < 1.15 * d.fs) {
                kept.frequency.push_back(f);
                kept.magnitude.push_back(z->magnitude[i]);
                kept.phase.push_back(z->phase[i]);
            }
        }
        *z = kept;
    }
    ImpedanceMeasurement negative = measurementOf(curve);
    // A single negative magnitude is also expected to give TooFewPoints.
    negative.magnitude[20] = -1;
    const Case cases[] = {{"few", few, ThieleSmallFitError::TooFewPoints},
                          {"above", above, ThieleSmallFitError::NoResonance},
                          {"cut", cut, ThieleSmallFitError::NoPeakWidth},
                          {"negative", negative, ThieleSmallFitError::TooFewPoints}};
    for (const Case& c : cases) {
        ThieleSmallFitError error{};
        EXPECT_FALSE(fitThieleSmall(c.z, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

QString realFile(const char* name)
{
    return QStringLiteral(CORVANA_SOURCE_DIR "/tests/data/real/") + QLatin1String(name);
}

// The published tool's values for this woofer (its richer model): fs 44.985 Hz, Re 5.7212 ohm,
// Mms 14.8959 g, Rms 2.1101 kg/s, BL 7.0089 T·m; Qms = 2π·fs·Mms/Rms ≈ 2.00, Qes = 2π·fs·Mms·Re/BL² ≈ 0.49.
constexpr double publishedFs = 44.985, publishedRe = 5.7212, publishedMms = 14.8959;
double publishedQms()
{
    // Mms is converted from grams to kg before dividing by Rms.
    return 2 * std::numbers::pi * publishedFs * publishedMms / 1000.0 / 2.1101;
}
double publishedQes()
{
    return 2 * std::numbers::pi * publishedFs * publishedMms / 1000.0 * publishedRe / (7.0089 * 7.0089);
}

TEST(RealWoofer, FreeAirFitLandsNearThePublishedParameters)
{
    const auto z = readZma(realFile("L16RNX_0g_242_27mV.zma"));
    ASSERT_TRUE(z);
    const auto fit = fitThieleSmall(*z);
    ASSERT_TRUE(fit);
    EXPECT_LT(deviation(fit->fs, publishedFs), 0.03) << fit->fs;
    EXPECT_LT(deviation(fit->Re, publishedRe), 0.03) << fit->Re;
    // The Q values get 10 %, against 3 % for fs and Re.
    EXPECT_LT(deviation(fit->Qms, publishedQms()), 0.10) << fit->Qms << " vs " << publishedQms();
    EXPECT_LT(deviation(fit->Qes, publishedQes()), 0.10) << fit->Qes << " vs " << publishedQes();
    // rms is the fit's residual in ohm; it must be positive and below 0.5.
    EXPECT_GT(fit->rms, 0);
    EXPECT_LT(fit->rms, 0.5) << "ohm";
}

TEST(RealWoofer, EitherAddedMassGivesThePublishedMovingMass)
{
    const auto free = readZma(realFile("L16RNX_0g_242_27mV.zma"));
    ASSERT_TRUE(free);
    const auto freeFit = fitThieleSmall(*free);
    ASSERT_TRUE(freeFit);
    std::vector<double> masses;
    for (const auto& [file, grams] :
         {std::pair{"L16RNX_8_017g_242_27mV.zma", 8.017}, std::pair{"L16RNX_16_048g_242_27mV.zma", 16.048}}) {
        const auto loaded = readZma(realFile(file));
        ASSERT_TRUE(loaded) << file;
        const auto loadedFit = fitThieleSmall(*loaded);
        ASSERT_TRUE(loadedFit) << file;
        // No Sd is given, so only Mms is derived and Vas stays empty.
        const auto m = addedMassParameters(*freeFit, *loadedFit, grams, std::nullopt);
        ASSERT_TRUE(m) << file;
        EXPECT_LT(deviation(m->Mms, publishedMms), 0.10) << file << ": " << m->Mms << " g";
        EXPECT_FALSE(m->Vas) << "no Sd, no Vas";
        masses.push_back(m->Mms);
    }
    // The two added masses must give moving masses within 5 % of each other.
    EXPECT_LT(deviation(masses[0], masses[1]), 0.05) << masses[0] << " g and " << masses[1] << " g";
}

} // namespace
