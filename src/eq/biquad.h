#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// A second-order digital filter after R. Bristow-Johnson's "Cookbook formulae for audio EQ biquad
// filter coefficients". Coefficients and state are single floats, as the equalizer file and the
// band response figures were made with them; each output sample is evaluated in double and
// stored as a single float.
class TRbjEqFilter {
public:
    static constexpr int peaking = 6; // the only type the equalizer uses

    // create(MaxBlockSize, SampleRate): type 0, 10 Hz, fQ 0.3, 0 dB, bandwidth interpretation,
    // state and coefficients 0.
    TRbjEqFilter(int maxBlockSize, float sampleRate);

    // fQ = q · 0.82: the equalizer's bands are somewhat broader than a cookbook filter of that Q.
    void Setq(float q);
    // Stores the settings and computes the coefficients. Only the peaking type is computed; for
    // other types and when the sample rate is not above twice the frequency the previous
    // coefficients stay. With qIsBandWidth, q is the bandwidth in octaves between the -3 dB points.
    void CalcFilterCoeffs(int type, bool qIsBandWidth, float gainDb, float q, float frequency);
    // One sample; passes x through untouched (state included) when the frequency is not below
    // half the sample rate.
    float Process(float x)
    {
        if (!active())
            return x;
        return step(x);
    }
    // Filters a block of at most fMaxBlockSize samples into out1.
    void processBlock(std::span<const float> input);

    bool active() const { return fSampleRate > 2.0f * fFreq; }
    // The recursion itself, without the pass-through check.
    float step(float x)
    {
        const double y = double(b0a0) * x + double(b1a0) * in1 + double(b2a0) * in2 - double(a1a0) * ou1 -
                         double(a2a0) * ou2;
        in2 = in1;
        in1 = x;
        ou2 = ou1;
        ou1 = float(y);
        return ou1;
    }

    float b0a0 = 0, b1a0 = 0, b2a0 = 0;
    float a1a0 = 0, a2a0 = 0;
    float in1 = 0, in2 = 0;
    float ou1 = 0, ou2 = 0;
    float fSampleRate;
    int fMaxBlockSize;
    int fFilterType = 0;
    float fFreq = 10.0f;
    float fQ = 0.3f;
    float fDBGain = 0.0f;
    bool fQIsBandWidth = true;
    std::vector<float> out1;
};

// The frequencies at which a band's response is measured: 20..100 Hz in steps of 5, 105..1005 in
// steps of 10, 1105..10005 in steps of 100, 10505..19505 in steps of 500.
inline constexpr int bandTestPointCount = 217;
const std::array<int, bandTestPointCount>& bandTestFrequencies();

// The sample rate a band is measured at: 11025 Hz below 5 kHz, 22050 Hz below 10 kHz, else 44100.
int bandSampleRate(double f0);

// sin(2π·j/44100) rounded to a single float, j = 0..44099. The test tone of F Hz at sample rate
// SR takes sample k from j = (k·F·44100/SR) mod 44100: the phase is reduced exactly in integers,
// where the product 2π·k·F/SR in floating point would lose up to 1e-6 of phase at 20 kHz.
float bandTestSine(int j);

struct EqBandSetting {
    double fo = 0; // Hz
    double gainDb = 0;
    double q = 0;
};

// The level change of one peaking band on the test-frequency grid: one filter, set up once,
// runs one second of each test tone (its state carried from tone to tone, the transient
// included), the squares of the outputs are summed in double (in eight interleaved partial
// sums), and the level is 20·log10(RMS/0.707) dB. Tones above min(SR/2, 20000) Hz are not
// measured and get 0 dB.
struct BandResponse {
    std::array<float, bandTestPointCount> level{};
    int measuredCount = 0; // test frequencies measured; the rest are 0 dB
    int sampleRate = 0;
};

// The measurement as fast as its arithmetic allows. Once the filter's single-float state repeats
// after one period of the tone, every later sample repeats too, so the rest of the second is
// taken from the stored period; the result is bit for bit that of measureBandResponseDirect.
BandResponse measureBandResponse(const EqBandSetting& band);
// The plain loop: every sample through TRbjEqFilter::Process. Kept as the reference.
BandResponse measureBandResponseDirect(const EqBandSetting& band);
// Several bands at once, spread over the processor's cores; the same figures as one by one.
// `tick` is called on the calling thread while it waits (to let window messages run).
std::vector<BandResponse> measureBandResponses(std::span<const EqBandSetting> bands,
                                               const std::function<void()>& tick = {});

// The normalised coefficients of one biquad (a0 = 1).
struct BiquadCoefficients {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

// The cookbook peaking filter for centre fo, gain and effective Q at a sample rate; a filter that
// passes everything unchanged when fo is not below half the rate (it could not be realised).
BiquadCoefficients peakingCoefficients(double fo, double gainDb, double effectiveQ, double sampleRate);

// The cookbook shelving filters: the level moves by gainDb below (low shelf) or above (high
// shelf) the corner fc, Q setting the slope (0.707 the steepest without overshoot). Like the
// peaking filter, a filter that passes everything when fc is not below half the rate.
enum class ShelfKind { Low, High };
BiquadCoefficients shelfCoefficients(ShelfKind kind, double fc, double gainDb, double q, double sampleRate);

// |H|² of a biquad as (n0 + n1·cos ω + n2·cos 2ω) / (d0 + d1·cos ω + d2·cos 2ω): once the six
// sums are formed, the level at any frequency costs two cosines and a logarithm.
struct BiquadPower {
    double n0 = 1, n1 = 0, n2 = 0, d0 = 1, d1 = 0, d2 = 0;

    static BiquadPower of(const BiquadCoefficients& c);
    // The level in dB at ω = 2π·f/SR, given cos ω and cos 2ω.
    double levelDb(double cosW, double cos2W) const;
};
