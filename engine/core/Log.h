// Log lines of the game: info and error, routed to sinks that say which they want.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

/// A receiver of log lines. `wants` is asked before a line is formatted, so a line
/// that no sink wants costs nothing.
struct LogSink {
    virtual ~LogSink() = default;
    virtual bool wants(LogLevel level) const = 0;
    virtual void write(LogLevel level, std::string_view text) = 0;
};

/// Keeps every line in memory; tests read `lines`.
struct CaptureSink : LogSink {
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
    bool wants(LogLevel) const override { return true; }
    void write(LogLevel level, std::string_view text) override { lines.push_back({level, std::string(text)}); }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
};

class Log {
public:
    /// Sinks are not owned; remove them before they die.
    static void addSink(LogSink* sink);
    static void removeSink(LogSink* sink);
    static bool enabled(LogLevel level);

    static void info(std::string_view text);
    static void error(std::string_view text);

    /// Builds the text only when some sink wants the line.
    template <class Build>
    static void infoWith(Build&& build) {
        if (enabled(LogLevel::Info)) info(std::string(build()));
    }

private:
    static void emit(LogLevel level, std::string_view text);
};

/// Writes to stderr: errors always, info lines when asked.
struct StderrSink : LogSink {
    bool showInfo = false;
    bool wants(LogLevel level) const override { return showInfo || level == LogLevel::Error; }
    void write(LogLevel level, std::string_view text) override;
};

/// Appends "I text" / "E text" lines to a file.
struct FileSink : LogSink {
    explicit FileSink(const std::string& path);
    ~FileSink() override;
    bool ok() const { return file_ != nullptr; }
    bool wants(LogLevel) const override { return file_ != nullptr && error_.empty(); }
    void write(LogLevel level, std::string_view text) override;
    /// Why a write failed (the sink then stops); empty while every line got out.
    const std::string& error() const { return error_; }

private:
    std::FILE* file_ = nullptr;
    std::string error_;
};

/// Adds a sink for the lifetime of this object.
class ScopedSink {
public:
    explicit ScopedSink(LogSink& sink) : sink_(sink) { Log::addSink(&sink_); }
    ~ScopedSink() { Log::removeSink(&sink_); }
    ScopedSink(const ScopedSink&) = delete;
    ScopedSink& operator=(const ScopedSink&) = delete;

private:
    LogSink& sink_;
};

}  // namespace engine
