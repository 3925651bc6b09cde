// Entry points shared by the libFuzzer drivers and the regression test that replays found inputs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

/// Compiles the bytes as a scene and as a template; content errors are expected, crashes are not.
void contentLoader(const std::uint8_t* data, std::size_t size);

/// Parses the bytes as the wave catalogue and walks what it accepted.
void waveCatalogue(const std::uint8_t* data, std::size_t size);

/// Parses the bytes as an input file and plays what it accepted into a small world.
void inputScript(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
