// Scripted input: the text format of input files, its parser and the player that feeds a world.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class World;
class Object;

/// One line of an input file. Format, one event per line, `#` starts a comment:
///   F down X Y | F move X Y | F up X Y          pointer in world units
///   F down screen PX PY (also move, up)         pointer in 1280 x 720 design pixels
///   F key NAME                                  key press and release (Escape)
///   F click NAME                                press and release at the centre of the object NAME
///   F drag NAME X Y                             press on NAME, move to world (X, Y) over the next
///                                               10 frames, release at F + 11
/// F counts logic frames from 0; lines are in frame order. NAME is the rest of the line (click) or
/// everything between the event word and the last two numbers (drag), so it may hold spaces.
struct ScriptEvent {
    enum class Kind { Down, Move, Up, Key, Click, Drag };
    long long frame = 0;
    Kind kind = Kind::Move;
    bool screen = false;  // pos is in design pixels, else world units
    Vec2 pos{};           // pointer point, or a drag's world target
    Key key = Key::Escape;
    std::string name;     // click and drag target
    int line = 0;
};

/// Frames a drag spends moving; it releases one frame later.
inline constexpr int kDragMoveFrames = 10;

/// Limits of an input file: its size, one line, and the errors reported before parsing stops.
inline constexpr unsigned long long kMaxScriptBytes = 16ull << 20;
inline constexpr std::size_t kMaxScriptLine = 4096;
inline constexpr std::size_t kMaxScriptErrors = 20;
/// Characters of a token quoted in a message; longer ones are cut with "...".
inline constexpr std::size_t kShownTokenChars = 80;

/// `text` fit for a terminal: control characters as \xNN, cut after kShownTokenChars characters.
std::string printableToken(std::string_view text);

/// A parsed input file. `errors` holds one "FILE:LINE: message" per bad line.
struct InputScript {
    std::string file;
    std::vector<ScriptEvent> events;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
    /// Adds an error for every click or drag whose NAME `known` refuses.
    void checkNames(const std::function<bool(const std::string&)>& known);
};

/// Parses the text of an input file; `file` names it in messages. Never throws.
InputScript parseInputScript(std::string_view text, const std::string& file);
/// Reads and parses a regular file of at most kMaxScriptBytes; a file that cannot be read, is not
/// a regular file or is too large gives one error "FILE: why".
InputScript loadInputScript(const std::string& path);

/// Key names of the format ("Escape").
bool keyFromName(std::string_view name, Key& out);
const char* keyName(Key key);

/// Where a tap on the object lands, in design pixels: the centre of its UIRect, else its
/// position through the main camera.
Vec2 screenPointOf(const Object& object);
/// The active object a click or drag named `name` aims at: one with a Button first, then one
/// with a UIRect, then any. Null when no active object has that name.
Object* findTapTarget(World& world, const std::string& name);
/// World units to design pixels through the main camera (the screen centre at the origin
/// when there is none).
Vec2 worldToScreenPoint(Vec2 world);

/// Feeds a script into a world's input, frame by frame.
class InputScriptPlayer {
public:
    InputScriptPlayer() = default;
    explicit InputScriptPlayer(std::vector<ScriptEvent> events);

    /// Queues every event due at `frame` (including the later parts of drags) into
    /// world.input(). Call once per frame with increasing frames, before that frame's step.
    /// Named targets and world points are resolved now, against the world as it is.
    void pushFrame(World& world, long long frame);
    /// No event is left to push.
    bool finished() const { return next_ >= events_.size() && pending_.empty(); }

    /// Told about events that could not be played ("frame 12: no active object named X").
    std::function<void(const std::string&)> warn;

private:
    struct Pending {
        long long frame;
        InputEvent event;
    };
    void pushEvent(World& world, const ScriptEvent& e);
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    std::deque<Pending> pending_;  // generated drag moves and releases, in frame order
};

}  // namespace engine
