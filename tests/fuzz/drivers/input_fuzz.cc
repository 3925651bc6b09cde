// libFuzzer driver: input files (scripted pointer and key events).
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::inputScript(data, size);
    return 0;
}
