// Input files: parsing with located errors, and playing them into a world frame by frame.
#include "engine/input/InputScript.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

// Reads input files and plays them into a world. loadInputScript() vets and reads the file, then
// parseInputScript() cuts it into lines and tokens and collects events and errors side by side, so
// one bad line does not hide the next. InputScriptPlayer walks the events with one index and
// queues those that are due; a drag is spread over later frames through pending_. Names and world
// points become design pixels only when their event is played, so the state of the world at that
// frame decides where they land.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

struct Token {
    std::string_view text;
    // Lets the parser cut a name out of the line itself, with its inner spaces, instead of joining
    // tokens again.
    std::size_t begin = 0;  // offset in the line
};

std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        std::size_t b = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        if (i > b) out.push_back({line.substr(b, i - b), b});
    }
    return out;
}

/// The line without its comment: '#' at the start or after white space.
std::string_view stripComment(std::string_view line) {
    // White space is required before the mark so that names may contain it: "a#b" stays whole, "a
    // #b" becomes "a ".
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || isSpace(line[i - 1]))) return line.substr(0, i);
    return line;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool parseFrame(std::string_view t, long long& out) {
    if (t.empty() || t.size() > 18) return false;  // 18 digits always fit
    long long v = 0;
    for (char c : t) {
        // A sign or a decimal point is refused here too, so a parsed frame is never negative.
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

bool parseNumber(std::string_view t, float& out) {
    // strtof needs a terminated string, which a view into the middle of a line is not.
    std::string s(t);
    char* end = nullptr;
    // strtof sets errno only on failure, so an old value would look like a range error.
    errno = 0;
    float v = std::strtof(s.c_str(), &end);
    // Refuses a token with no number at its start, one with a tail such as "1.5x", and one out of
    // float range. "inf" and "nan" do parse, so they need the finite test.
    if (end == s.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string quoted(std::string_view t) { return "'" + printableToken(t) + "'"; }

}  // namespace

std::string printableToken(std::string_view text) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Tested before the next byte is added: a text of exactly 80 ASCII characters comes back
        // whole, without dots.
        if (shown == kShownTokenChars) return out + "...";
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
        // A UTF-8 sequence counts as one character.
        if ((c & 0xc0) != 0x80) ++shown;
    }
    return out;
}

bool keyFromName(std::string_view name, Key& out) {
    // Searches through keyName(), so each spelling stands in one table only. A new key must be
    // added to this list as well as to that table.
    for (Key k : {Key::Escape, Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5, Key::Digit6, Key::Digit7,
                  Key::Digit8, Key::Digit9, Key::Other})
        if (name == keyName(k)) {
            out = k;
            return true;
        }
    return false;
}

const char* keyName(Key key) {
    // Indexed by the enum's value: the order must match Key. A value past the end gives "?".
    static const char* const kNames[] = {"Escape", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Other"};
    auto i = static_cast<std::size_t>(key);
    return i < std::size(kNames) ? kNames[i] : "?";
}

void InputScript::checkNames(const std::function<bool(const std::string&)>& known) {
    // Only clicks and drags carry a name. Refusals are appended after the parse errors, so ok()
    // turns false for them too.
    for (const ScriptEvent& e : events)
        if ((e.kind == ScriptEvent::Kind::Click || e.kind == ScriptEvent::Kind::Drag) && !known(e.name))
            errors.push_back(file + ":" + std::to_string(e.line) + ": no object named \"" + printableToken(e.name) + "\"");
}

InputScript parseInputScript(std::string_view text, const std::string& file) {
    InputScript script;
    script.file = file;
    // Lies below any valid frame, so the first event passes the order test.
    long long lastFrame = -1;
    int lastFrameLine = 0;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Moving past the end stops the loop after a last line without a newline. A text that ends
        // in a newline gets one more, empty line, which is skipped.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // Only records the message; the caller must follow it with continue to drop the line.
        auto fail = [&](const std::string& message) {
            script.errors.push_back(file + ":" + std::to_string(lineNo) + ": " + message);
        };
        // A line adds at most one error, so the list ends at 21 entries at most: 20 errors and
        // this notice.
        if (script.errors.size() >= kMaxScriptErrors) {
            script.errors.push_back(file + ": stopped after " + std::to_string(kMaxScriptErrors) + " errors");
            break;
        }
        // Measured before the comment is cut, so a long comment counts towards the limit.
        if (raw.size() > kMaxScriptLine) {
            fail("line longer than " + std::to_string(kMaxScriptLine) + " bytes");
            continue;
        }
        std::string_view line = stripComment(raw);
        std::vector<Token> tok = tokenize(line);
        if (tok.empty()) continue;
        // A NUL would end the C string in parseNumber() early, and "1", NUL, "x" would pass as 1.
        // One inside a comment is already cut off here.
        if (std::memchr(line.data(), '\0', line.size())) {
            fail("NUL byte in line");
            continue;
        }

        ScriptEvent e;
        e.line = lineNo;
        if (!parseFrame(tok[0].text, e.frame)) {
            fail("bad frame number " + quoted(tok[0].text) + " (a whole number from 0)");
            continue;
        }
        if (tok.size() < 2) {
            fail("missing event after the frame number (down, move, up, key, click, drag)");
            continue;
        }
        std::string_view word = tok[1].text;
        std::size_t nargs = tok.size() - 2;
        if (word == "down" || word == "move" || word == "up") {
            e.kind = word == "down" ? ScriptEvent::Kind::Down : word == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Up;
            // Index of the X token. "5 down screen 640 360" has five tokens and first = 3, which
            // leaves the two numbers the next test asks for.
            std::size_t first = 2;
            if (nargs >= 1 && tok[2].text == "screen") {
                e.screen = true;
                first = 3;
            }
            if (tok.size() - first != 2) {
                fail(std::string(word) + " needs X Y (world units) or screen PX PY (design pixels)");
                continue;
            }
            if (!parseNumber(tok[first].text, e.pos.x)) {
                fail("bad number " + quoted(tok[first].text));
                continue;
            }
            if (!parseNumber(tok[first + 1].text, e.pos.y)) {
                fail("bad number " + quoted(tok[first + 1].text));
                continue;
            }
        } else if (word == "key") {
            e.kind = ScriptEvent::Kind::Key;
            if (nargs != 1) {
                fail("key needs one key name (Escape, 1 to 9, Other)");
                continue;
            }
            if (!keyFromName(tok[2].text, e.key)) {
                fail("unknown key " + quoted(tok[2].text) + " (Escape, 1 to 9, Other)");
                continue;
            }
        } else if (word == "click") {
            e.kind = ScriptEvent::Kind::Click;
            if (nargs < 1) {
                fail("click needs an object name");
                continue;
            }
            // Taken from the line, not from the tokens: "3 click Play Button" gives "Play Button"
            // with its spacing kept.
            e.name = std::string(trim(line.substr(tok[2].begin)));
        } else if (word == "drag") {
            e.kind = ScriptEvent::Kind::Drag;
            if (nargs < 3) {
                fail("drag needs an object name and a world point X Y");
                continue;
            }
            // The numbers are found from the end because the name may hold spaces or digits: "0
            // drag Tower 2 4 -1.5" drags "Tower 2" to (4, -1.5).
            const Token& tx = tok[tok.size() - 2];
            const Token& ty = tok[tok.size() - 1];
            if (!parseNumber(tx.text, e.pos.x)) {
                fail("bad number " + quoted(tx.text));
                continue;
            }
            if (!parseNumber(ty.text, e.pos.y)) {
                fail("bad number " + quoted(ty.text));
                continue;
            }
            // The cut runs up to the X token, so trim() has to drop the gap before it.
            e.name = std::string(trim(line.substr(tok[2].begin, tx.begin - tok[2].begin)));
        } else {
            fail("unknown event " + quoted(word) + " (down, move, up, key, click, drag)");
            continue;
        }

        // Equal frames are allowed and keep their file order. The test comes last, so a line
        // refused for another reason does not move lastFrame.
        if (e.frame < lastFrame) {
            fail("frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(lastFrame) + " of line " +
                 std::to_string(lastFrameLine) + ": lines must be in frame order");
            continue;
        }
        lastFrame = e.frame;
        lastFrameLine = lineNo;
        script.events.push_back(std::move(e));
    }
    return script;
}

InputScript loadInputScript(const std::string& path) {
    InputScript s;
    s.file = path;
    auto fail = [&](const std::string& why) {
        s.errors.push_back(path + ": " + why);
        return s;
    };
    // Only a regular file has an end: a device or a pipe could feed the parser for ever.
    struct stat st {};
    // The file type is checked before fopen because opening a pipe can itself block until a writer
    // appears.
    if (::stat(path.c_str(), &st) != 0) return fail(std::string("cannot read: ") + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail("is a directory, not an input file");
    if (!S_ISREG(st.st_mode)) return fail("is not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > kMaxScriptBytes)
        return fail("larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB; an input file holds at most that");
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return fail(std::string("cannot read: ") + std::strerror(errno));
    // The file may grow while it is read: never take more than the limit.
    std::string text;
    char buffer[65536];
    std::size_t n = 0;
    while (text.size() <= kMaxScriptBytes && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before the file is closed.
    const bool readError = std::ferror(in) != 0;
    std::fclose(in);
    if (readError) return fail("cannot read: read error");
    // The loop stops once the limit is passed, so text exceeds it by at most one buffer.
    if (text.size() > kMaxScriptBytes)
        return fail("larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB; an input file holds at most that");
    return parseInputScript(text, path);
}

Vec2 worldToScreenPoint(Vec2 world) {
    // Without a camera, world (0, 0) lands on pixel (640, 360).
    return Camera::main ? Camera::main->WorldToScreenPoint(world) : Input::worldToScreen(world);
}

Vec2 screenPointOf(const Object& object) {
    if (auto* r = object.get<UIRect>()) return r->screenRect().center();
    return worldToScreenPoint(object.transform.position());
}

Object* findTapTarget(World& world, const std::string& name) {
    Object* withRect = nullptr;
    Object* any = nullptr;
    for (Object* o : world.objects()) {
        if (o->removing() || o->name != name || !o->activeInHierarchy()) continue;
        // A button ends the search at once, while the other matches are only remembered, so a
        // button later in the list still wins over an earlier plain rectangle.
        if (o->get<Button>()) return o;
        if (!withRect && o->get<UIRect>()) withRect = o;
        if (!any) any = o;
    }
    return withRect ? withRect : any;
}

InputScriptPlayer::InputScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

void InputScriptPlayer::pushFrame(World& world, long long frame) {
    Input& input = world.input();
    // Parts of earlier drags go in before the script lines due in this call. Comparing with <=
    // also picks up events of frames that were skipped.
    while (!pending_.empty() && pending_.front().frame <= frame) {
        input.push(pending_.front().event);
        pending_.pop_front();
    }
    while (next_ < events_.size() && events_[next_].frame <= frame) pushEvent(world, events_[next_++]);
}

void InputScriptPlayer::pushEvent(World& world, const ScriptEvent& e) {
    Input& input = world.input();
    auto point = [&](Vec2 p, bool screen) { return screen ? p : worldToScreenPoint(p); };
    auto later = [&](long long frame, InputEvent ev) {
        // Inserts behind entries of the same frame: pending_ stays sorted, which pushFrame()
        // relies on when it looks only at the front, and overlapping drags keep the order in which
        // they began.
        auto it = pending_.begin();
        while (it != pending_.end() && it->frame <= frame) ++it;
        pending_.insert(it, {frame, ev});
    };
    switch (e.kind) {
        case ScriptEvent::Kind::Down:
            input.push({InputEvent::Down, point(e.pos, e.screen)});
            return;
        case ScriptEvent::Kind::Move:
            input.push({InputEvent::Move, point(e.pos, e.screen)});
            return;
        case ScriptEvent::Kind::Up:
            input.push({InputEvent::Up, point(e.pos, e.screen)});
            return;
        case ScriptEvent::Kind::Key: {
            InputEvent k{InputEvent::KeyPress};
            k.key = e.key;
            input.push(k);
            return;
        }
        case ScriptEvent::Kind::Click:
        case ScriptEvent::Kind::Drag:
            break;
    }
    Object* target = findTapTarget(world, e.name);
    if (!target) {
        // With no callback set, the event is skipped silently.
        if (warn)
            warn("input line " + std::to_string(e.line) + " (frame " + std::to_string(e.frame) + "): no active object named \"" +
                 e.name + "\"; " + (e.kind == ScriptEvent::Kind::Click ? "click" : "drag") + " skipped");
        return;
    }
    Vec2 start = screenPointOf(*target);
    input.push({InputEvent::Down, start});
    if (e.kind == ScriptEvent::Kind::Click) {
        // Press and release share one frame; Input::pointerHeld() still reports that frame as
        // held.
        input.push({InputEvent::Up, start});
        return;
    }
    // The drag's path is fixed now, in design pixels, so that it replays exactly.
    Vec2 end = worldToScreenPoint(e.pos);
    // From (100, 100) to (200, 300), step k = 5 goes to (150, 200) five frames after the press.
    // The cast matters: integer division would give 0 for every step but the last.
    for (int k = 1; k <= kDragMoveFrames; ++k)
        later(e.frame + k, {InputEvent::Move, start + (end - start) * (static_cast<float>(k) / kDragMoveFrames)});
    // The last move comes at frame + 10 and this release at frame + 11, so the pointer has rested
    // on the end point before it is let go.
    later(e.frame + kDragMoveFrames + 1, {InputEvent::Up, end});
}

}  // namespace engine
