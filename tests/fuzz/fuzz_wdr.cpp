// .wdr driver files through the import.

#include "fuzz_driver_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::importDriverInput(data, size, DriverImportFormat::WinIsd, "wdr");
}
