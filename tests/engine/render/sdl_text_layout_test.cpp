// Text layout: lines, tab stops and word wrapping, with a fixed-width measure of 10 px a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sdl/TextLayout.h"

using namespace engine;

namespace {

int fixed(std::string_view s) { return static_cast<int>(s.size()) * 10; }

// "text@x|text@x" per line, lines joined by " / ".
std::string show(const std::vector<TextLine>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += " / ";
        for (std::size_t k = 0; k < lines[i].runs.size(); ++k) {
            if (k) out += "|";
            out += lines[i].runs[k].text + "@" + std::to_string(lines[i].runs[k].x);
        }
    }
    return out;
}

TEST(TextLayout, LinesTabsAndWrapping) {
    struct Case {
        const char* text;
        int maxWidth;
        const char* expect;
    } cases[] = {
        {"Score", 0, "Score@0"},
        {"a\nbc", 0, "a@0 / bc@0"},
        {"a\n\nb", 0, "a@0 /  / b@0"},             // an empty line keeps its place
        {"Raiders\t3\nCrows\t1", 0, "Raiders@0|3@80 / Crows@0|1@80"},  // tab stops every 40 px line up
        {"\tx", 0, "x@40"},
        {"abcd\tx", 0, "abcd@0|x@80"},              // a run ending on a stop moves to the next one
        {"one two three", 70, "one two@0 / three@0"},
        {"one two three", 0, "one two three@0"},
        {"unbreakable word", 50, "unbreakable@0 / word@0"},  // a long word stays whole
        {"ab  cd", 30, "ab@0 / cd@0"},              // spaces at a break vanish
        {"ab\tcd", 50, "ab@0 / cd@0"},              // a tab past the width breaks the line
    };
    for (const Case& c : cases) EXPECT_EQ(show(layoutText(c.text, c.maxWidth, 40, fixed)), c.expect) << c.text;
}

TEST(TextLayout, ListedTabStopsComeFirstThenRegularOnes) {
    // Stops at 80 and 200, then every 40 px after 200: "Total" has one tab more than "Earned" and
    // still lines up, because its first tab takes the stop that the longer word has passed.
    const std::vector<int> stops{80, 200};
    EXPECT_EQ(show(layoutText("Level Completed \t\t8", 0, 40, fixed, stops)), "Level Completed@0|8@240");
    EXPECT_EQ(show(layoutText("Earned  \t\t5", 0, 40, fixed, stops)), "Earned@0|5@240");
    EXPECT_EQ(show(layoutText("Total  \t\t\t13", 0, 40, fixed, stops)), "Total@0|13@240");
    EXPECT_EQ(show(layoutText("\tx", 0, 40, fixed, {25})), "x@25");
    EXPECT_EQ(show(layoutText("abc\tx", 0, 40, fixed, {25})), "abc@0|x@65");  // past the last listed stop
}

TEST(TextLayout, LineWidthIsWhereTheLastRunEnds) {
    auto lines = layoutText("Raiders\t3\nab", 0, 40, fixed);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].width, 90);
    EXPECT_EQ(lines[1].width, 20);
    EXPECT_EQ(layoutText("", 0, 40, fixed).size(), 1u);
}

}  // namespace
