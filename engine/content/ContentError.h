// A content mistake, located by file and JSON pointer.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Thrown only inside the content loader; the loader's callers catch it and report `what()`,
/// which reads "file: /json/pointer: message".
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& pointer, const std::string& message)
        : std::runtime_error(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message),
          file_(file), pointer_(pointer), message_(message) {}
    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& message() const { return message_; }

private:
    std::string file_, pointer_, message_;
};

}  // namespace engine
