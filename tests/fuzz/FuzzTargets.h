// Entry points shared by the libFuzzer drivers and the regression test that replays found inputs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

/// Compiles the bytes as a scene and as a template; content errors are expected, crashes are not.
void contentLoader(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
