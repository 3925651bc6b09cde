// Input recording: one line per applied event, numbers written so they read back exactly.
#include "engine/input/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/input/InputScript.h"

namespace engine {

// Writes applied input events to a text file, one line each, in the form the input-file parser
// reads. open() starts a file, capture() formats a frame's events and flushes once after them, and
// check() closes the file at the first failed write. A null file_ then turns later writes into
// no-ops, while error_ keeps the reason until the next open().
std::string InputRecorder::number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

InputRecorder::~InputRecorder() { close(); }

bool InputRecorder::open(const std::string& path, std::string& error) {
    close();
    error_.clear();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = path + ": cannot write: " + std::strerror(errno);
        return false;
    }
    return true;
}

void InputRecorder::comment(const std::string& text) {
    if (!file_) return;
    check(std::fprintf(file_, "# %s\n", text.c_str()) >= 0 && std::fflush(file_) == 0);
}

std::string InputRecorder::format(long long frame, const InputEvent& e) {
    std::string f = std::to_string(frame);
    switch (e.type) {
        case InputEvent::Down: return f + " down screen " + number(e.screen.x) + " " + number(e.screen.y);
        case InputEvent::Move: return f + " move screen " + number(e.screen.x) + " " + number(e.screen.y);
        case InputEvent::Up: return f + " up screen " + number(e.screen.x) + " " + number(e.screen.y);
        case InputEvent::KeyPress: return f + " key " + keyName(e.key);
    }
    return f;
}

void InputRecorder::capture(long long frame, const std::vector<InputEvent>& events) {
    if (!file_ || events.empty()) return;
    bool ok = true;
    for (const InputEvent& e : events) {
        std::string line = format(frame, e);
        // After one failed write the short circuit skips the other lines of the frame, and check()
        // gets the failure.
        ok = ok && std::fprintf(file_, "%s\n", line.c_str()) >= 0;
    }
    check(ok && std::fflush(file_) == 0);
}

void InputRecorder::check(bool ok) {
    if (ok || !error_.empty()) return;
    error_ = errno ? std::strerror(errno) : "write error";
    std::fclose(file_);
    file_ = nullptr;
}

void InputRecorder::close() {
    // fclose writes out what is still buffered, so it can fail as well; an error noted earlier is
    // kept because it came first.
    if (file_ && std::fclose(file_) != 0 && error_.empty()) error_ = std::strerror(errno);
    file_ = nullptr;
}

}  // namespace engine
