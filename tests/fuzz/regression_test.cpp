// Replays every input kept under tests/fuzz/corpus/<target>/ through its fuzz entry point.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "tests/fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

// Feeds stored input files to the fuzz targets, taking each target's files from the corpus folder
// that bears its key in the map. A target that aborts takes the whole test process down.
TEST(FuzzRegression, KeptInputsRunWithoutCrashing) {
    const std::map<std::string, std::function<void(const std::uint8_t*, std::size_t)>> targets{
        {"content", fuzz::contentLoader},
        {"catalogue", fuzz::waveCatalogue},
        {"input", fuzz::inputScript},
    };
    fs::path corpus = fs::path(EDGEGUARD_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
    int replayed = 0;
    for (const auto& [name, run] : targets) {
        // With an error code, a folder that does not exist yields no entries instead of throwing.
        // The final count therefore fails only when no target had an input.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(corpus / name, ec)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SCOPED_TRACE(entry.path().string());
            run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
