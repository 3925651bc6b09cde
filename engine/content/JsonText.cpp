// Content text to JSON, with the pointer of every parse error.
#include "engine/content/JsonText.h"

#include <vector>

#include "engine/content/ContentError.h"

namespace engine {

namespace {

/// Follows the parse to know the pointer of the value being read; stops at the depth limit.
class PointerTracker final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string problem;

    // Joins the open levels from the outside in. In {"objects": [{"z": 1}, {"z": x}]} the error is
    // met with index 1 in the array and key z inside it, giving /objects/1/z. An object whose
    // first key has not been read adds nothing.
    std::string pointer() const {
        std::string out;
        for (const Level& l : levels_)
            if (l.array) out += "/" + std::to_string(l.index);
            else if (l.keyed) out += "/" + pointerToken(l.key);
        return out;
    }

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& k) override {
        levels_.back().key = k;
        levels_.back().keyed = true;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        problem = std::string("malformed JSON: ") + e.what();
        return false;
    }

private:
    struct Level {
        bool array;
        std::size_t index = 0;
        bool keyed = false;
        std::string key;
    };

    // A finished value moves an array on to its next index.
    bool value() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
        return true;
    }
    bool open(bool array) {
        // Checked before the level is added: 100 levels may be open, and the start of the 101st
        // ends the parse.
        if (static_cast<int>(levels_.size()) >= kMaxContentDepth) {
            problem = "nested deeper than " + std::to_string(kMaxContentDepth) + " levels";
            return false;
        }
        levels_.push_back(Level{array, 0, false, {}});
        return true;
    }
    bool close() {
        // The closed array or object is itself a finished value of the level around it, so it is
        // counted there after being removed.
        levels_.pop_back();
        return value();
    }

    std::vector<Level> levels_;
};

}  // namespace

std::string pointerToken(const std::string& key) {
    std::string out;
    for (char c : key) {
        // Both are replaced in one pass over the key, so the tilde of a new ~1 is not escaped
        // again: a/b~c becomes a~1b~0c.
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

nlohmann::json parseContentJson(const std::string& file, const std::string& text) {
    PointerTracker tracker;
    // This first pass builds no document; when it stops, the tracker's levels stay as they were
    // and give the pointer. The text is parsed again below once its syntax and depth are known to
    // be good.
    const bool ok = nlohmann::json::sax_parse(text, &tracker);
    if (!ok || !tracker.problem.empty())
        throw ContentError(file, tracker.pointer(), tracker.problem.empty() ? "malformed JSON" : tracker.problem);
    return nlohmann::json::parse(text);
}

}  // namespace engine
