// Greedy line breaking with tab stops.
#include "engine/render/sdl/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

// Splits a run into words, each with the spaces that follow it.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ') ++j;
        while (j < s.size() && s[j] == ' ') ++j;
        // Each pass takes at least one character, so the loop ends. "ab  cd" gives "ab  " and
        // "cd", and leading spaces form a word of their own.
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Builds the lines word by word. `run` holds text not yet placed, starting at `runX`, and flush()
// turns it into a positioned run. `measure` and `stops` are references, so the caller's objects
// must outlive the builder.
struct Builder {
    Builder(int maxW, int tabW, const std::function<int(std::string_view)>& m, const std::vector<int>& s)
        : maxWidth(maxW), tabWidth(tabW), measure(m), stops(s) {}
    int maxWidth, tabWidth;
    const std::function<int(std::string_view)>& measure;
    const std::vector<int>& stops;
    // Starts with one line, so line() has an element to return and an empty text still yields one
    // line.
    std::vector<TextLine> lines{TextLine{}};
    std::string run;
    int runX = 0;

    TextLine& line() { return lines.back(); }
    int x() { return runX + (run.empty() ? 0 : measure(run)); }

    void flush() {
        // Trailing spaces are left out of the stored run and the line's width, but still advance
        // `runX` below, so a tab after them counts from where they end.
        std::string_view kept = trimRight(run);
        if (!kept.empty()) {
            line().runs.push_back({std::string(kept), runX});
            line().width = std::max(line().width, runX + measure(kept));
        }
        // Must come before the clear, because x() measures the pending run.
        runX = x();
        run.clear();
    }
    void newLine() {
        flush();
        lines.emplace_back();
        runX = 0;
    }
    // The first stop past x: a listed one, else the next of the regular stops after the last listed.
    int nextStop(int x) const {
        for (int s : stops)
            if (s > x) return s;
        // No listed stop lies past x here, so x is at or beyond the base. With a last stop of 50,
        // a tab width of 40 and x = 90, the result is 50 + (40 / 40 + 1) * 40 = 130: a position
        // exactly on a stop moves on to the next.
        int base = stops.empty() ? 0 : stops.back();
        return tabWidth > 0 ? base + ((x - base) / tabWidth + 1) * tabWidth : x;
    }
    void tab() {
        flush();
        int stop = nextStop(runX);
        // A stop beyond the right edge breaks the line instead, and the tab is used up by that. At
        // position 0 the jump is made anyway, since a new line would gain no room.
        if (maxWidth > 0 && stop > maxWidth && runX > 0) {
            newLine();
            return;
        }
        runX = stop;
        line().width = std::max(line().width, runX);
    }
    void word(std::string_view w) {
        bool lineEmpty = run.empty() && runX == 0;
        // The pending run and the word are measured as one string, and the word's trailing spaces
        // may hang over the edge. The first word of a line skips the test, so one that is too long
        // stays whole.
        if (maxWidth > 0 && !lineEmpty && runX + measure(std::string(run) + std::string(trimRight(w))) > maxWidth) {
            newLine();
            while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
        }
        run += w;
    }
};

}  // namespace

std::vector<TextLine> layoutText(std::string_view text, int maxWidth, int tabWidth, const std::function<int(std::string_view)>& measure,
                                 const std::vector<int>& stops) {
    Builder b(maxWidth, tabWidth, measure, stops);
    std::size_t i = 0;
    // The `<=` admits an empty last piece, as for an empty text or one ending in a break. "a\n"
    // therefore gives two lines.
    while (i <= text.size()) {
        std::size_t j = text.find_first_of("\n\t", i);
        std::string_view piece = text.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i);
        for (std::string_view w : words(piece)) b.word(w);
        if (j == std::string_view::npos) break;
        if (text[j] == '\n')
            b.newLine();
        else
            b.tab();
        i = j + 1;
    }
    // Places the text after the last break or tab, which is still pending.
    b.flush();
    return b.lines;
}

}  // namespace engine
