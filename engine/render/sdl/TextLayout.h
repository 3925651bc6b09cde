// Breaks a text into lines and positioned runs: "\n" starts a line, "\t" jumps to a tab stop, long lines wrap.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
    struct Run {
        std::string text;
        int x = 0;
    };
    std::vector<Run> runs;
    int width = 0;
};

/// Lays out `text`. `measure` gives the advance width of a run in pixels; a tab moves to the first
/// of `stops` (pixels from the start of the line, ascending) past the current position, and past
/// the last of them to the next of the stops every `tabWidth` pixels after it (after 0 without
/// stops); with `maxWidth` above 0 a line that would pass it breaks at the last space before (a
/// single word longer than the width stays whole).
std::vector<TextLine> layoutText(std::string_view text, int maxWidth, int tabWidth, const std::function<int(std::string_view)>& measure,
                                 const std::vector<int>& stops = {});

}  // namespace engine
