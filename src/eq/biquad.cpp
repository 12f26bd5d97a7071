#include "eq/biquad.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <numbers>
#include <numeric>
#include <thread>

namespace {

constexpr int kSineTableSize = 44100;
constexpr double kReferenceRms = 0.707; // not 1/√2: a 0 dB band reads about +0.0013 dB

const std::vector<float>& sineTable()
{
    static const std::vector<float> table = [] {
        std::vector<float> t(kSineTableSize);
        for (int j = 0; j < kSineTableSize; ++j)
            t[j] = float(std::sin(2.0 * std::numbers::pi * j / kSineTableSize));
        return t;
    }();
    return table;
}

float levelOf(double sumOfSquares, int sampleRate)
{
    return float(20.0 * std::log10(std::sqrt(sumOfSquares / sampleRate) / kReferenceRms));
}

// The phase step of a tone in table units; the tone's sample k is table[(k·step) mod size].
int phaseStep(int frequency, int sampleRate)
{
    return frequency * (kSineTableSize / sampleRate) % kSineTableSize;
}

int advance(int phase, int step)
{
    phase += step;
    return phase >= kSineTableSize ? phase - kSineTableSize : phase;
}

// The sum of squares of one second. Sample k (from 1) goes into partial sum (k - 1) mod 8 and the
// eight are added pairwise at the end: a fixed order both loops keep, eight independent chains
// of additions instead of one, and a little less rounding than one running sum.
class SquareSum {
public:
    void add(int k, float y) { m_lane[(k - 1) & 7] += double(y) * y; }
    // Samples k = first .. first + count - 1 with values v[0 .. count - 1].
    void addRun(int first, const float* v, int count)
    {
        int i = 0;
        for (; i < count && ((first + i - 1) & 7) != 0; ++i)
            add(first + i, v[i]);
        double l0 = m_lane[0], l1 = m_lane[1], l2 = m_lane[2], l3 = m_lane[3];
        double l4 = m_lane[4], l5 = m_lane[5], l6 = m_lane[6], l7 = m_lane[7];
        for (; i + 8 <= count; i += 8) {
            l0 += double(v[i]) * v[i];
            l1 += double(v[i + 1]) * v[i + 1];
            l2 += double(v[i + 2]) * v[i + 2];
            l3 += double(v[i + 3]) * v[i + 3];
            l4 += double(v[i + 4]) * v[i + 4];
            l5 += double(v[i + 5]) * v[i + 5];
            l6 += double(v[i + 6]) * v[i + 6];
            l7 += double(v[i + 7]) * v[i + 7];
        }
        m_lane = {l0, l1, l2, l3, l4, l5, l6, l7};
        for (; i < count; ++i)
            add(first + i, v[i]);
    }
    double total() const
    {
        return ((m_lane[0] + m_lane[1]) + (m_lane[2] + m_lane[3])) +
               ((m_lane[4] + m_lane[5]) + (m_lane[6] + m_lane[7]));
    }

private:
    std::array<double, 8> m_lane{};
};

double toneDirect(TRbjEqFilter& filter, int frequency, int sampleRate)
{
    const std::vector<float>& table = sineTable();
    const int step = phaseStep(frequency, sampleRate);
    int phase = 0;
    SquareSum sum;
    for (int k = 1; k <= sampleRate; ++k) {
        phase = advance(phase, step);
        sum.add(k, filter.Process(table[phase]));
    }
    return sum.total();
}

bool sameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// One tone as toneDirect computes it. The filter's whole state after sample k is (x_k, x_k-1,
// y_k, y_k-1); the tone repeats every `period` samples, so once y_k and y_k-1 equal, bit for bit,
// the outputs one period earlier, the state has come round and every later output repeats the
// last period computed. Only the sum of their squares is left to do, in the same order.
double toneFast(TRbjEqFilter& filter, int frequency, int sampleRate, std::vector<float>& y)
{
    const std::vector<float>& table = sineTable();
    const int step = phaseStep(frequency, sampleRate);
    SquareSum sum;
    if (!filter.active()) {
        for (int k = 1, phase = 0; k <= sampleRate; ++k) {
            phase = advance(phase, step);
            sum.add(k, table[phase]);
        }
        return sum.total();
    }
    const int period = sampleRate / std::gcd(frequency, sampleRate);
    TRbjEqFilter& f = filter;
    int phase = 0;
    int k = 1;
    for (; k <= sampleRate; ++k) {
        phase = advance(phase, step);
        const float out = f.step(table[phase]);
        y[k] = out;
        sum.add(k, out);
        if (k >= period + 2 && sameBits(out, y[k - period]) && sameBits(y[k - 1], y[k - 1 - period])) {
            ++k;
            break;
        }
    }
    if (k > sampleRate)
        return sum.total();
    // Samples from k on repeat the period y[k - period .. k - 1], run after run.
    const int first = k;
    const float* cycle = &y[first - period];
    for (int run = first; run <= sampleRate; run += period)
        sum.addRun(run, cycle, std::min(period, sampleRate - run + 1));
    const auto output = [&](int sample) {
        return sample < first ? y[sample] : cycle[(sample - first) % period];
    };
    const auto phaseAt = [&](int sample) { return int((std::int64_t(sample) * step) % kSineTableSize); };
    f.in1 = table[phaseAt(sampleRate)];
    f.in2 = table[phaseAt(sampleRate - 1)];
    f.ou1 = output(sampleRate);
    f.ou2 = output(sampleRate - 1);
    return sum.total();
}

template <typename Tone> BandResponse measure(const EqBandSetting& band, Tone tone)
{
    BandResponse response;
    response.sampleRate = bandSampleRate(band.fo);
    const int sampleRate = response.sampleRate;
    TRbjEqFilter filter(1, float(sampleRate));
    filter.CalcFilterCoeffs(TRbjEqFilter::peaking, false, float(band.gainDb), float(band.q), float(band.fo));
    // The test frequencies are whole numbers, so the whole part of SR/2 (5512 of 5512.5) is the limit.
    const int limit = std::min(sampleRate / 2, 20000);
    const auto& frequencies = bandTestFrequencies();
    for (int i = 0; i < bandTestPointCount && frequencies[i] <= limit; ++i) {
        response.level[i] = levelOf(tone(filter, frequencies[i], sampleRate), sampleRate);
        response.measuredCount = i + 1;
    }
    return response;
}

} // namespace

TRbjEqFilter::TRbjEqFilter(int maxBlockSize, float sampleRate)
    : fSampleRate(sampleRate), fMaxBlockSize(maxBlockSize), out1(std::max(maxBlockSize, 0), 0.0f)
{
}

void TRbjEqFilter::Setq(float q)
{
    fQ = q * 0.82f;
}

void TRbjEqFilter::CalcFilterCoeffs(int type, bool qIsBandWidth, float gainDb, float q, float frequency)
{
    fFilterType = type;
    fFreq = frequency;
    Setq(q);
    fDBGain = gainDb;
    fQIsBandWidth = qIsBandWidth;
    if (type != peaking || !active())
        return;
    const double w0 = 2.0 * std::numbers::pi * fFreq / fSampleRate;
    const double a = std::pow(10.0, fDBGain / 40.0);
    const double sinW0 = std::sin(w0);
    const double alpha =
        fQIsBandWidth ? sinW0 * std::sinh(std::numbers::ln2 / 2.0 * fQ * w0 / sinW0) : sinW0 / (2.0 * fQ);
    const double b0 = 1.0 + alpha * a;
    const double b1 = -2.0 * std::cos(w0);
    const double b2 = 1.0 - alpha * a;
    const double a0 = 1.0 + alpha / a;
    const double a1 = -2.0 * std::cos(w0);
    const double a2 = 1.0 - alpha / a;
    b0a0 = float(b0 / a0);
    b1a0 = float(b1 / a0);
    b2a0 = float(b2 / a0);
    a1a0 = float(a1 / a0);
    a2a0 = float(a2 / a0);
}

void TRbjEqFilter::processBlock(std::span<const float> input)
{
    const std::size_t n = std::min(input.size(), out1.size());
    for (std::size_t i = 0; i < n; ++i)
        out1[i] = Process(input[i]);
}

const std::array<int, bandTestPointCount>& bandTestFrequencies()
{
    static const std::array<int, bandTestPointCount> grid = [] {
        std::array<int, bandTestPointCount> g{};
        int f = 20;
        int step = 5;
        for (int i = 0; i < bandTestPointCount; ++i) {
            g[i] = f;
            if (f >= 10001)
                step = 500;
            else if (f >= 1001)
                step = 100;
            else if (f >= 101)
                step = 10;
            f += step;
        }
        return g;
    }();
    return grid;
}

int bandSampleRate(double f0)
{
    if (f0 < 5000)
        return 11025;
    if (f0 < 10000)
        return 22050;
    return 44100;
}

float bandTestSine(int j)
{
    return sineTable().at(j);
}

BandResponse measureBandResponseDirect(const EqBandSetting& band)
{
    return measure(band, toneDirect);
}

BandResponse measureBandResponse(const EqBandSetting& band)
{
    std::vector<float> y(bandSampleRate(band.fo) + 1);
    return measure(band, [&y](TRbjEqFilter& filter, int frequency, int sampleRate) {
        return toneFast(filter, frequency, sampleRate, y);
    });
}

std::vector<BandResponse> measureBandResponses(std::span<const EqBandSetting> bands,
                                               const std::function<void()>& tick)
{
    std::vector<BandResponse> responses(bands.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < bands.size(); i = next++)
            responses[i] = measureBandResponse(bands[i]);
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = bands.size() > 1 ? std::min(bands.size(), cores) - 1 : 0;
    std::vector<std::jthread> threads;
    for (std::size_t t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    // The calling thread takes its share one band at a time and lets messages run in between.
    for (std::size_t i = next++; i < bands.size(); i = next++) {
        responses[i] = measureBandResponse(bands[i]);
        if (tick)
            tick();
    }
    threads.clear(); // joins
    return responses;
}

BiquadCoefficients peakingCoefficients(double fo, double gainDb, double effectiveQ, double sampleRate)
{
    BiquadCoefficients c;
    if (!(fo > 0) || !(sampleRate > 2.0 * fo) || !(effectiveQ > 0))
        return c;
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w0 = 2.0 * std::numbers::pi * fo / sampleRate;
    const double alpha = std::sin(w0) / (2.0 * effectiveQ);
    const double a0 = 1.0 + alpha / a;
    c.b0 = (1.0 + alpha * a) / a0;
    c.b1 = -2.0 * std::cos(w0) / a0;
    c.b2 = (1.0 - alpha * a) / a0;
    c.a1 = c.b1;
    c.a2 = (1.0 - alpha / a) / a0;
    return c;
}


BiquadCoefficients shelfCoefficients(ShelfKind kind, double fc, double gainDb, double q, double sampleRate)
{
    BiquadCoefficients c;
    if (!(fc > 0) || !(sampleRate > 2.0 * fc) || !(q > 0))
        return c;
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w0 = 2.0 * std::numbers::pi * fc / sampleRate;
    const double cosW0 = std::cos(w0);
    const double slope = 2.0 * std::sqrt(a) * std::sin(w0) / (2.0 * q);
    // The high shelf is the low shelf with cos ω0 and b1, a1 mirrored.
    const double s = kind == ShelfKind::Low ? 1.0 : -1.0;
    const double b0 = a * ((a + 1) - s * (a - 1) * cosW0 + slope);
    const double b1 = s * 2 * a * ((a - 1) - s * (a + 1) * cosW0);
    const double b2 = a * ((a + 1) - s * (a - 1) * cosW0 - slope);
    const double a0 = (a + 1) + s * (a - 1) * cosW0 + slope;
    const double a1 = -s * 2 * ((a - 1) + s * (a + 1) * cosW0);
    const double a2 = (a + 1) + s * (a - 1) * cosW0 - slope;
    c.b0 = b0 / a0;
    c.b1 = b1 / a0;
    c.b2 = b2 / a0;
    c.a1 = a1 / a0;
    c.a2 = a2 / a0;
    return c;
}

BiquadPower BiquadPower::of(const BiquadCoefficients& c)
{
    BiquadPower p;
    p.n0 = c.b0 * c.b0 + c.b1 * c.b1 + c.b2 * c.b2;
    p.n1 = 2 * (c.b0 * c.b1 + c.b1 * c.b2);
    p.n2 = 2 * c.b0 * c.b2;
    p.d0 = 1 + c.a1 * c.a1 + c.a2 * c.a2;
    p.d1 = 2 * (c.a1 + c.a1 * c.a2);
    p.d2 = 2 * c.a2;
    return p;
}

double BiquadPower::levelDb(double cosW, double cos2W) const
{
    return 10.0 * std::log10((n0 + n1 * cosW + n2 * cos2W) / (d0 + d1 * cosW + d2 * cos2W));
}
