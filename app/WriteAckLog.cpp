// The --write-ack file: unbuffered lines around each store write.
#include "app/WriteAckLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/store/SqliteStore.h"

namespace app {

bool WriteAckLog::open(const std::string& path, std::string& error) {
    // O_TRUNC drops the lines of an earlier run, and O_APPEND puts each write at the end of the
    // file.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) error = path + ": cannot write: " + std::strerror(errno);
    return fd_ >= 0;
}

// Must come before the first `SetInt`, which uses `inner_` unchecked. An SqliteStore reports its
// own writes through the callback, which captures `this`, so this log must still exist whenever
// that store calls it.
void WriteAckLog::attach(engine::ProgressStore& inner) {
    inner_ = &inner;
    if (auto* file = dynamic_cast<engine::SqliteStore*>(&inner)) {
        acksItself_ = true;
        file->setWriteAck([this](const std::string& key, int value) { line('=', key, value); });
    }
}

WriteAckLog::~WriteAckLog() {
    if (fd_ >= 0) ::close(fd_);
}

// "+" is logged before the store is called and "=" after, so a "+" with no matching "=" marks a
// write that was not acknowledged.
void WriteAckLog::SetInt(const std::string& key, int value) {
    line('+', key, value);
    inner_->SetInt(key, value);
    if (!acksItself_) line('=', key, value);
}

void WriteAckLog::line(char mark, const std::string& key, int value) {
    if (fd_ < 0) return;
    // The key comes last, so spaces in it cannot blur the other fields: key "coins" with 250 gives
    // "+ 250 coins".
    const std::string text = std::string(1, mark) + " " + std::to_string(value) + " " + key + "\n";
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        // An interrupted call is retried from the same offset; a partial write continues from
        // `done`.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The log stops and the game plays on; the run ends by reporting it.
            error_ = n < 0 ? std::strerror(errno) : "nothing was written";
            ::close(fd_);
            // With -1 here later calls return at once and the destructor does not close the
            // descriptor twice.
            fd_ = -1;
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace app
