// Content text to JSON: parse errors and over-deep nesting reported at the pointer where they happen.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

/// Deepest nesting of arrays and objects a content file may have. Real scenes stay below 20;
/// the loader walks objects recursively, so a bound keeps a hostile file from exhausting the stack.
constexpr int kMaxContentDepth = 100;

/// A JSON object key as one token of a JSON pointer: "~" becomes "~0" and "/" becomes "~1".
std::string pointerToken(const std::string& key);

/// Parses `text`, the content file `file`. Throws ContentError naming the JSON pointer of the value
/// being read when the text is malformed ("malformed JSON: ...") or nested deeper than
/// kMaxContentDepth ("nested deeper than 100 levels").
nlohmann::json parseContentJson(const std::string& file, const std::string& text);

}  // namespace engine
