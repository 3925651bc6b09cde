// libFuzzer driver: the wave catalogue text.
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::waveCatalogue(data, size);
    return 0;
}
