/*
 * Serialises a TEQSetup to a fixed eqSetupSize-byte little-endian image, field by field, and reads
 * it back. Writer and Reader each hold a reference to the image and a running position, so the
 * field order in encode and decode must match exactly. Decoding starts from the encoding of the
 * current setup and overlays the given bytes, so a shorter input leaves the trailing fields at
 * their current values, and a longer one is cut at eqSetupSize.
 */
#include "eq/eq_setup.h"

#include <algorithm>
#include <bit>

namespace {

class Writer {
public:
    explicit Writer(std::array<std::uint8_t, eqSetupSize>& bytes) : m_bytes(bytes) {}
    void u8(std::uint8_t v) { m_bytes[m_pos++] = v; }
    // The lowest byte goes first; for example, 0x01020304 is written as 04 03 02 01. Negative
    // values keep their two's-complement bits through the unsigned cast.
    void i32(std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8)
            u8(static_cast<std::uint8_t>(u >> shift));
    }
    // A float is stored as its raw bit pattern, four bytes little-endian.
    void f32(float v) { i32(std::bit_cast<std::int32_t>(v)); }
    template <std::size_t N> void raw(const std::array<std::uint8_t, N>& v)
    {
        for (std::uint8_t b : v)
            u8(b);
    }

private:
    std::array<std::uint8_t, eqSetupSize>& m_bytes;
    int m_pos = 0;
};

class Reader {
public:
    explicit Reader(const std::array<std::uint8_t, eqSetupSize>& bytes) : m_bytes(bytes) {}
    // The position advances one byte per call, so the number and order of earlier reads fix each
    // field's offset.
    std::uint8_t u8() { return m_bytes[m_pos++]; }
    std::int32_t i32()
    {
        std::uint32_t u = 0;
        for (int shift = 0; shift < 32; shift += 8)
            u |= std::uint32_t(u8()) << shift;
        return static_cast<std::int32_t>(u);
    }
    float f32() { return std::bit_cast<float>(i32()); }
    template <std::size_t N> void raw(std::array<std::uint8_t, N>& v)
    {
        for (std::uint8_t& b : v)
            b = u8();
    }

private:
    const std::array<std::uint8_t, eqSetupSize>& m_bytes;
    int m_pos = 0;
};

} // namespace

std::array<std::uint8_t, eqSetupSize> encodeEqSetup(const TEQSetup& setup)
{
    std::array<std::uint8_t, eqSetupSize> bytes{};
    Writer w(bytes);
    w.i32(setup.fmin);
    w.i32(setup.fmax);
    w.i32(setup.RangeMargin);
    w.f32(setup.Tolerance);
    // Bands go in array order, and the reserved bytes are copied through so they survive a round
    // trip unchanged.
    for (const TEQBand& b : setup.Band) {
        w.i32(b.fStart);
        w.i32(b.fStop);
        w.u8(b.Wide);
        w.raw(b.reserved9);
        w.f32(b.Extreme);
        w.i32(b.fo);
        w.f32(b.Q);
        w.i32(b.fLow);
        w.i32(b.fHigh);
        w.f32(b.Vu);
        w.u8(b.reserved36);
        w.u8(b.On);
        w.raw(b.reserved38);
    }
    w.f32(setup.Target);
    return bytes;
}

void decodeEqSetup(std::span<const std::uint8_t> bytes, TEQSetup& setup)
{
    std::array<std::uint8_t, eqSetupSize> image = encodeEqSetup(setup);
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), eqSetupSize), image.begin());
    Reader r(image);
    setup.fmin = r.i32();
    setup.fmax = r.i32();
    setup.RangeMargin = r.i32();
    setup.Tolerance = r.f32();
    for (TEQBand& b : setup.Band) {
        b.fStart = r.i32();
        b.fStop = r.i32();
        b.Wide = r.u8();
        r.raw(b.reserved9);
        b.Extreme = r.f32();
        b.fo = r.i32();
        b.Q = r.f32();
        b.fLow = r.i32();
        b.fHigh = r.i32();
        b.Vu = r.f32();
        b.reserved36 = r.u8();
        b.On = r.u8();
        r.raw(b.reserved38);
    }
    // Target is the last field of the image, after all nine bands.
    setup.Target = r.f32();
}
