#pragma once

#include <array>
#include <cstdint>
#include <span>

// One parametric band of the equalizer file. The members keep the file's order and widths;
// reserved bytes are kept as read, and the two flags keep their byte (0 false, else true), so a
// file read and saved again is the same file.
struct TEQBand {
    std::int32_t fStart = 0; // start of the band's region, Hz; 0 = no region
    std::int32_t fStop = 0;  // end of the region, Hz
    std::uint8_t Wide = 0;   // the gain was taken as the mean over the region
    std::array<std::uint8_t, 3> reserved9{};
    float Extreme = 0;   // highest (peak) or lowest (dip) level of the region, dB
    std::int32_t fo = 0; // centre frequency, Hz; 0 = band free
    float Q = 0;
    std::int32_t fLow = 0; // edges used for Q, Hz
    std::int32_t fHigh = 0;
    float Vu = 0; // gain, dB
    std::uint8_t reserved36 = 0;
    std::uint8_t On = 0; // band active
    std::array<std::uint8_t, 2> reserved38{};

    bool isFree() const { return fo == 0 || Vu == 0; }
};

inline constexpr int eqBandCount = 9;

// The nine-band set, in memory as in the equalizer file (380 bytes, little-endian).
struct TEQSetup {
    std::int32_t fmin = 0; // fitting range, Hz
    std::int32_t fmax = 0;
    std::int32_t RangeMargin = 0; // dB, for the automatic range
    float Tolerance = 0;          // peak/dip threshold around the target, dB
    std::array<TEQBand, eqBandCount> Band{};
    float Target = 0; // target level, dB
};

inline constexpr int eqSetupSize = 380;
inline constexpr int eqBandSize = 40;

// The file image of the record, field by field.
std::array<std::uint8_t, eqSetupSize> encodeEqSetup(const TEQSetup& setup);
// Lays the first min(size, 380) bytes over the record, as a read of a file into the record
// would: the bytes read change, every other byte (also within a field cut short) stays.
void decodeEqSetup(std::span<const std::uint8_t> bytes, TEQSetup& setup);
