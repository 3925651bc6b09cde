// Reading the wave catalogue: one row per line, checked as it is read.
#include "game/level/WaveCatalogue.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/content/ContentError.h"
#include "engine/content/Loader.h"
#include "engine/core/Log.h"

namespace {

// Turns the catalogue text into per-level wave data and keeps one parsed copy for the game.
// Parsing cuts the text into lines, strips comments and gives each remaining line to a Row cursor,
// which CatalogueParser reads according to the row's first word. Rows may come in any order, so
// whatever depends on several of them waits for finish(), which must run before the catalogue is
// used. The first mistake throws a ContentError and no partial catalogue is returned. instance()
// remembers either the result or that error until reset().
constexpr int kMaxPosition = 255;
constexpr int kMaxCount = 100000;

/// A cursor over one row.
class Row {
public:
    // Keeps a view of the line and a reference to the file name, so both must outlive the cursor.
    Row(std::string_view text, const std::string& file, int number) : s_(text), file_(file), number_(number) {}

    [[noreturn]] void fail(const std::string& message) const {
        throw engine::ContentError(file_, "row " + std::to_string(number_), message);
    }
    void skipSpace() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    bool atEnd() {
        skipSpace();
        return pos_ >= s_.size();
    }
    // Skips blanks first, which lets spaces stand between tokens, and returns '\0' at the end of
    // the row so that callers need no separate end test.
    char peek() {
        skipSpace();
        return pos_ < s_.size() ? s_[pos_] : '\0';
    }
    // Consumes the character only on a match; after a refusal the caller can try another token at
    // the same place.
    bool accept(char c) {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    void expect(char c, const char* what) {
        if (!accept(c)) fail(std::string("expected ") + what + found());
    }
    // Reads letters only and returns an empty string, without failing, when the next character is
    // something else; callers decide what that means.
    std::string word() {
        skipSpace();
        std::size_t start = pos_;
        while (pos_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        return std::string(s_.substr(start, pos_ - start));
    }
    int integer(const char* what, int lo, int hi) {
        skipSpace();
        std::size_t start = pos_;
        // A minus sign is read so that "-1" is reported as outside the range rather than as a
        // missing number.
        if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        std::string digits(s_.substr(start, pos_ - start));
        if (digits.empty() || digits == "-") {
            // Steps back so that the message quotes a lone "-" too, not just what follows it.
            pos_ = start;
            fail(std::string("expected ") + what + found());
        }
        // Twelve characters always fit a long long, so std::stoll cannot throw its own
        // out-of-range exception on a very long number.
        long long v = std::stoll(digits.size() > 12 ? digits.substr(0, 12) : digits);
        if (v < lo || v > hi) fail(std::string(what) + " " + digits + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return static_cast<int>(v);
    }
    // Takes digits and dots only, so a sign or an exponent is not part of a number here.
    float number(const char* what) {
        skipSpace();
        std::size_t start = pos_;
        while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) ++pos_;
        std::string digits(s_.substr(start, pos_ - start));
        char* end = nullptr;
        float v = digits.empty() ? 0 : std::strtof(digits.c_str(), &end);
        // strtof must use up the whole run: for "1.2.3" it stops at the second dot, `end` falls
        // short and the row fails.
        if (digits.empty() || end != digits.c_str() + digits.size()) {
            pos_ = start;
            fail(std::string("expected ") + what + found());
        }
        return v;
    }
    // Returns the text between the quotes with its spaces kept and moves past the closing quote.
    // There is no escape, so a text cannot contain a quote itself.
    std::string quoted() {
        expect('"', "a quoted text");
        std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != '"') ++pos_;
        if (pos_ >= s_.size()) fail("unterminated text");
        std::string t(s_.substr(start, pos_ - start));
        ++pos_;
        return t;
    }
    // The row's line number, not to be confused with number(what), which parses a value.
    int number() const { return number_; }

private:
    // Builds the tail of an error message from at most 12 characters at the cursor, so the cursor
    // must stand on the offending text when this is called.
    std::string found() {
        skipSpace();
        if (pos_ >= s_.size()) return ", found the end of the row";
        return ", found \"" + std::string(s_.substr(pos_, 12)) + "\"";
    }
    std::string_view s_;
    std::size_t pos_ = 0;
    const std::string& file_;
    int number_;
};

/// Drops a comment ('#' outside quotes).
std::string_view stripComment(std::string_view line) {
    bool inQuote = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Quotes are tracked so that a '#' in a text survives: before "#1" 3 # note is cut only at
        // the second '#'.
        if (line[i] == '"') inQuote = !inQuote;
        if (line[i] == '#' && !inQuote) return line.substr(0, i);
    }
    return line;
}

}  // namespace

/// Builds a catalogue row by row and checks what spans rows at the end.
class CatalogueParser {
public:
    // Fills `c` in place and keeps both references, so the catalogue and the file name must
    // outlive the parser.
    CatalogueParser(WaveCatalogue& c, const std::string& file) : c_(c), file_(file) {}

    void row(Row& r) {
        std::string kind = r.word();
        if (kind == "total") total(r);
        else if (kind == "steps") steps(r);
        else if (kind == "extra") extra(r);
        else if (kind == "before") before(r);
        else if (kind == "after") after(r);
        else if (kind == "gifts") gifts(r);
        else if (kind == "quickSkip") quickSkip(r);
        else r.fail(kind.empty() ? "expected a row kind (total, steps, extra, before, after, gifts, quickSkip)"
                                 : "unknown row kind \"" + kind + "\"");
        // Each row reader stops where its own syntax ends; this check keeps leftovers from being
        // silently ignored.
        if (!r.atEnd()) r.fail("unexpected text after the row");
    }

    void finish() {
        for (int n = 0; n < WaveCatalogue::kLevels; ++n) {
            // Row numbers start at 1, so 0 in totalRow_ and stepsRow_ means that no such row was
            // seen.
            if (!totalRow_[n]) levelFail(n, "no total row");
            if (!stepsRow_[n]) levelFail(n, "no steps row");
            LevelWaves& l = c_.levels_[n];
            // Gives every step a timeline slot, which stays empty for steps without E, so step
            // numbers index both vectors alike.
            l.timelines.resize(l.steps.size());
            // Extra rows may precede the steps row they refer to, so only here can their step
            // numbers be checked against the real steps.
            for (auto& [step, row, entries] : pendingExtra_[n]) {
                if (step >= static_cast<int>(l.steps.size()))
                    throw engine::ContentError(file_, "row " + std::to_string(row),
                                               "level " + std::to_string(n) + " has no step " + std::to_string(step));
                if (!l.steps[step].extra)
                    throw engine::ContentError(file_, "row " + std::to_string(row),
                                               "step " + std::to_string(step) + " of level " + std::to_string(n) + " is not marked E");
                l.timelines[step] = std::move(entries);
            }
            // The opposite check: a parsed extra row has at least one entry, so an empty timeline
            // on an E step means its row is absent.
            for (std::size_t s = 0; s < l.steps.size(); ++s)
                if (l.steps[s].extra && l.timelines[s].empty())
                    throw engine::ContentError(file_, "row " + std::to_string(stepsRow_[n]),
                                               "step " + std::to_string(s) + " of level " + std::to_string(n) + " is marked E but has no extra row");
            // Set only after all of the level's checks have passed; level() returns null without
            // it.
            c_.present_[n] = true;
        }
        c_.count_ = WaveCatalogue::kLevels;
    }

private:
    [[noreturn]] void levelFail(int n, const std::string& message) {
        throw engine::ContentError(file_, "level " + std::to_string(n), message);
    }
    int levelNumber(Row& r) { return r.integer("a level number", 0, WaveCatalogue::kLevels - 1); }

    void total(Row& r) {
        int n = levelNumber(r);
        if (totalRow_[n]) r.fail("level " + std::to_string(n) + " already has a total (row " + std::to_string(totalRow_[n]) + ")");
        totalRow_[n] = r.number();
        c_.levels_[n].level = n;
        c_.levels_[n].totalA = r.integer("the lower bound", 0, kMaxCount);
        c_.levels_[n].totalB = r.integer("the upper bound", 0, kMaxCount);
    }

    // Reads one group: 0(2,3)[5]:1 starts record 0 with a count drawn from the bounds 2 and 3, and
    // writes rate 1 to record 5. Without the brackets the rate goes to record 0 itself.
    WaveGroup group(Row& r) {
        WaveGroup g;
        if (r.accept('?')) {
            // The record is left at its default, since a quick group gets its position at random
            // when it runs.
            g.quick = true;
        } else {
            g.record = r.integer("a wave position", 0, kMaxPosition);
            g.rateRecord = g.record;
        }
        r.expect('(', "'(' and the bounds of the count");
        g.a = r.integer("the first bound", 0, kMaxCount);
        r.expect(',', "','");
        g.b = r.integer("the second bound", 0, kMaxCount);
        r.expect(')', "')'");
        if (r.accept('[')) {
            if (g.quick) r.fail("a quick group takes no rate record");
            g.rateRecord = r.integer("a wave position", 0, kMaxPosition);
            r.expect(']', "']'");
        }
        r.expect(':', "':' and the rate");
        g.rate = r.number("a rate");
        // number() takes no sign, so this catches zero, which would make the wait 1 / rate
        // infinite. A rate of 2 means 0.5 between spawns.
        if (!(g.rate > 0)) r.fail("a rate must be above 0 (a run waits 1 / rate between spawns)");
        return g;
    }

    // Splits the row at '/' into steps and each step into actions, kept in written order. For
    // example, 3: G + 0(2,3):1 / E gives level 3 a step 0 with a gift and a group, and a step 1
    // with its extra spawns.
    void steps(Row& r) {
        int n = levelNumber(r);
        if (stepsRow_[n]) r.fail("level " + std::to_string(n) + " already has steps (row " + std::to_string(stepsRow_[n]) + ")");
        stepsRow_[n] = r.number();
        r.expect(':', "':' after the level number");
        LevelWaves& l = c_.levels_[n];
        l.level = n;
        do {
            WaveStep step;
            while (true) {
                char c = r.peek();
                // Leaves the '/' unread for the outer loop's condition, which decides whether
                // another step follows.
                if (c == '\0' || c == '/') break;
                // A '+' is only skipped, so actions may also stand side by side without one.
                if (r.accept('+')) continue;
                WaveAction a;
                if (c == '"') {
                    a.kind = WaveAction::Kind::Log;
                    a.text = r.quoted();
                } else if (c == '?' || std::isdigit(static_cast<unsigned char>(c))) {
                    a.kind = WaveAction::Kind::Group;
                    a.group = group(r);
                } else {
                    std::string w = r.word();
                    if (w == "G") {
                        a.kind = WaveAction::Kind::Gift;
                        // The flags repeat what is in the action list, so that a step can be asked
                        // about gifts or extras without a search; keep both in step.
                        step.gift = true;
                    } else if (w == "E") {
                        if (step.extra) r.fail("a step starts its extra spawns once");
                        a.kind = WaveAction::Kind::Extra;
                        step.extra = true;
                    } else {
                        r.fail("expected G, E, a \"text\" or a group such as 0(2,3):1" +
                               std::string(w.empty() ? "" : ", found \"" + w + "\""));
                    }
                }
                step.actions.push_back(std::move(a));
            }
            // Catches "//" and a trailing '/'. The step is not stored yet, so the current size is
            // its own number.
            if (step.actions.empty()) r.fail("empty step " + std::to_string(l.steps.size()));
            l.steps.push_back(std::move(step));
        } while (r.accept('/'));
    }

    void extra(Row& r) {
        int n = levelNumber(r);
        // A rough limit for parsing only; finish() compares the number with the level's actual
        // steps.
        int step = r.integer("a step number", 0, 1000);
        r.expect(':', "':' after the step number");
        for (auto& p : pendingExtra_[n])
            if (p.step == step) r.fail("step " + std::to_string(step) + " of level " + std::to_string(n) + " already has extra spawns");
        std::vector<TimelineEntry> entries;
        do {
            TimelineEntry e;
            // Reading stops at the first character that is neither digit nor dot, so "2.5s" and
            // "2.5 s" both give 2.5 and leave the unit for word().
            e.wait = r.number("a wait in seconds");
            if (r.word() != "s") r.fail("expected 's' after the wait");
            r.expect(':', "':' after the wait");
            e.group = group(r);
            if (e.group.quick) r.fail("extra spawns name their wave position");
            entries.push_back(e);
        } while (r.accept('/'));
        // Held with its row number, so that finish() can still name the right row when the step
        // turns out not to fit.
        pendingExtra_[n].push_back({step, r.number(), std::move(entries)});
    }

    // Reads up to the end of the row, so the level list has to be the last thing in it. An empty
    // list is an error.
    std::vector<int> levels(Row& r) {
        std::vector<int> out;
        while (!r.atEnd()) out.push_back(levelNumber(r));
        if (out.empty()) r.fail("expected level numbers");
        return out;
    }

    void before(Row& r) {
        std::string text = r.quoted();
        for (int n : levels(r)) {
            // A second text would overwrite the first, so it is refused, even for a level named
            // twice in one row. The after and gifts rows only set a flag, where repeats do no
            // harm.
            if (c_.levels_[n].hasBefore) r.fail("level " + std::to_string(n) + " already has a before line");
            c_.levels_[n].hasBefore = true;
            c_.levels_[n].before = text;
        }
    }
    void after(Row& r) {
        for (int n : levels(r)) c_.levels_[n].after = true;
    }
    void gifts(Row& r) {
        for (int n : levels(r)) c_.levels_[n].giftLevel = true;
    }
    void quickSkip(Row& r) {
        while (!r.atEnd()) c_.quickSkip_.push_back(r.integer("a wave position", 0, kMaxPosition));
    }

    struct PendingExtra {
        int step;
        int row;
        std::vector<TimelineEntry> entries;
    };
    WaveCatalogue& c_;
    const std::string& file_;
    std::array<int, WaveCatalogue::kLevels> totalRow_{};
    std::array<int, WaveCatalogue::kLevels> stepsRow_{};
    std::array<std::vector<PendingExtra>, WaveCatalogue::kLevels> pendingExtra_;
};

WaveCatalogue WaveCatalogue::parse(const std::string& file, std::string_view text) {
    WaveCatalogue c;
    CatalogueParser p(c, file);
    int number = 0;
    std::size_t at = 0;
    // The `<=` gives empty text, and the part after a final newline, one last empty line; the npos
    // test then ends the loop.
    while (at <= text.size()) {
        std::size_t nl = text.find('\n', at);
        std::string_view line = text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
        // Blank and comment lines are counted too, so the numbers in error messages match the
        // lines of the file.
        ++number;
        line = stripComment(line);
        Row r(line, file, number);
        // A line holding only blanks or a comment is skipped. In a file with CRLF endings the '\r'
        // counts as a blank, so it needs no handling of its own.
        if (!r.atEnd()) p.row(r);
        if (nl == std::string_view::npos) break;
        at = nl + 1;
    }
    // Must come after the last row: it attaches the timelines and marks the levels present.
    p.finish();
    return c;
}

WaveCatalogue WaveCatalogue::load(const std::string& contentRoot) {
    std::ifstream in(std::filesystem::path(contentRoot) / kFile, std::ios::binary);
    if (!in) throw engine::ContentError(kFile, "", "cannot read file");
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(kFile, ss.str());
}

namespace {
std::unique_ptr<WaveCatalogue>& loaded() {
    static std::unique_ptr<WaveCatalogue> c;
    return c;
}
std::exception_ptr& lastError() {
    static std::exception_ptr e;
    return e;
}
}  // namespace

const WaveCatalogue& WaveCatalogue::instance() {
    auto& c = loaded();
    // A broken catalogue stays broken: every level load reports it again.
    if (lastError()) std::rethrow_exception(lastError());
    if (!c) {
        try {
            // The pointer is assigned only once load has returned, so a failure leaves it null.
            c = std::make_unique<WaveCatalogue>(load(engine::ContentLoader::instance().root()));
        } catch (const engine::ContentError&) {
            // Only content errors are remembered; any other exception passes through and the next
            // call tries to load again.
            lastError() = std::current_exception();
            throw;
        }
    }
    return *c;
}

void WaveCatalogue::reset() {
    // Destroys the catalogue, so references from instance() and pointers from level() must not be
    // used afterwards.
    loaded().reset();
    lastError() = nullptr;
}

const LevelWaves* WaveCatalogue::level(int n) const {
    // The range is tested before present_ is indexed. The pointer returned leads into this
    // catalogue and lives only as long as it does.
    if (n < 0 || n >= kLevels || !present_[n]) return nullptr;
    return &levels_[n];
}

int WaveCatalogue::levelOfScene(std::string_view name) {
    constexpr std::string_view prefix = "Level";
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return -1;
    std::string_view digits = name.substr(prefix.size());
    // Each level has a single spelling: "Level7" gives 7, but "Level07" gives -1. Two digits at
    // most also keep the sum below small.
    if (digits.size() > 2 || (digits.size() > 1 && digits[0] == '0')) return -1;
    int n = 0;
    for (char ch : digits) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) return -1;
        n = n * 10 + (ch - '0');
    }
    // "Level60" gives 60, while "Level61" is well formed but past the last level and gives -1.
    return n < kLevels ? n : -1;
}

std::string logNumber(float v) {
    char buf[32];
    // Seven significant digits hide the float's rounding error: 0.1f prints as "0.1", not
    // 0.100000001, and %g drops trailing zeros, so 27 stays "27".
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}
