// libFuzzer driver: scene and template JSON.
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::contentLoader(data, size);
    return 0;
}
