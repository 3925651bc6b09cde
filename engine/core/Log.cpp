// Log routing to the registered sinks.
#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {
// Passes each log line to every registered sink that wants its level, in the order the sinks were
// added. Adding, removing and emitting share one static list of borrowed pointers, built on first
// use so that other static initialisers can already register sinks.
std::vector<LogSink*>& sinks() {
    static std::vector<LogSink*> all;
    return all;
}
}  // namespace

void Log::addSink(LogSink* sink) { sinks().push_back(sink); }

void Log::removeSink(LogSink* sink) {
    auto& all = sinks();
    // Drops every entry for this sink, even if it was added twice; an unknown pointer changes
    // nothing.
    all.erase(std::remove(all.begin(), all.end(), sink), all.end());
}

bool Log::enabled(LogLevel level) {
    for (LogSink* s : sinks())
        if (s->wants(level)) return true;
    return false;
}

void Log::info(std::string_view text) { emit(LogLevel::Info, text); }
void Log::error(std::string_view text) { emit(LogLevel::Error, text); }

void Log::emit(LogLevel level, std::string_view text) {
    for (LogSink* s : sinks())
        if (s->wants(level)) s->write(level, text);
}

bool CaptureSink::contains(std::string_view text) const { return count(text) > 0; }

int CaptureSink::count(std::string_view text) const {
    // Compares whole lines: "wave" does not count a line "wave 1", and contains() follows the same
    // rule.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; }));
}

void StderrSink::write(LogLevel level, std::string_view text) {
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "E" : "I", static_cast<int>(text.size()), text.data());
}

FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}

FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}

void FileSink::write(LogLevel level, std::string_view text) {
    // The first failure is final, so error_ keeps its original cause.
    if (!file_ || !error_.empty()) return;
    errno = 0;
    // Flushing per line makes a buffered write failure show up here, at the line that caused it.
    if (std::fprintf(file_, "%s %.*s\n", level == LogLevel::Error ? "E" : "I", static_cast<int>(text.size()), text.data()) < 0 ||
        std::fflush(file_) != 0)
        error_ = errno ? std::strerror(errno) : "write error";
}

}  // namespace engine
