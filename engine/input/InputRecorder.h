// Writes the input a world applied, frame by frame, in the input-file format.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

/// Records pointer and key events in design pixels ("F down screen PX PY", "F key Escape"), so
/// that a run in the window replays exactly headless. Lines are flushed at the end of every frame
/// that had events: a crash keeps everything recorded before it.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Opens (truncates) the file. False, with `error` set, when it cannot be written.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    /// Why writing the file failed (recording then stops); empty while every line got out.
    const std::string& error() const { return error_; }
    /// A "# text" line (what the run was: scene, seed).
    void comment(const std::string& text);
    /// Writes the events applied in `frame` (Input::frameEvents()).
    void capture(long long frame, const std::vector<InputEvent>& events);
    void close();

    /// One event as a line of the format, without the newline.
    static std::string format(long long frame, const InputEvent& e);
    /// A coordinate as the format writes it: nine significant digits give back the same float.
    static std::string number(float v);

private:
    /// Notes the first failed write and stops recording.
    void check(bool ok);
    std::FILE* file_ = nullptr;
    std::string error_;
};

}  // namespace engine
