// .eqs equalizer setups: any bytes decode to a setup, which encodes and decodes to itself.

#include "fuzz_support.h"

#include "eq/eq_file.h"
#include "eq/eq_setup.h"

#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    TEQSetup setup;
    decodeEqSetup(std::span<const std::uint8_t>(data, size), setup);
    const auto encoded = encodeEqSetup(setup);
    TEQSetup again;
    decodeEqSetup(std::span<const std::uint8_t>(encoded.data(), encoded.size()), again);
    if (encodeEqSetup(again) != encoded)
        std::abort();
    for (int n = 0; n < eqBandCount; ++n)
        (void)bandListLine(n + 1, setup.Band[n], QLocale::c());
    TEQSetup fromFile;
    (void)readEqFile(fuzz::writeInput(data, size, "eqs"), fromFile);
    return 0;
}
