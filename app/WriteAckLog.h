// The --write-ack file: each store write as it starts and again once it is safely in the store.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/ProgressStore.h"

namespace app {

/// A progress store in front of the run's store that logs every SetInt to a file, one line each:
///   "+ VALUE KEY" before the write goes to the store,
///   "= VALUE KEY" once the write has returned committed (a file store's own acknowledgement).
/// Each line goes out in one write(2) before the game goes on, so a killed run leaves every line it
/// reached. A write kept in memory only (a full disk) gets its "=" line when it is saved later.
class WriteAckLog final : public engine::ProgressStore {
public:
    /// Opens (truncates) `path`. False with `error` set when it cannot be written.
    bool open(const std::string& path, std::string& error);
    /// The store the writes go to; a SqliteStore acknowledges through its own hook, so this log
    /// must outlive it.
    void attach(engine::ProgressStore& inner);
    ~WriteAckLog() override;

    int GetInt(const std::string& key) const override { return inner_->GetInt(key); }
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) const override { return inner_->HasKey(key); }
    std::vector<std::pair<std::string, int>> entries() const override { return inner_->entries(); }
    void checkpoint() override { inner_->checkpoint(); }
    std::vector<std::string> unsaved() const override { return inner_->unsaved(); }
    /// Why a line could not be written (the log then stops); empty while every line got out.
    const std::string& error() const { return error_; }

private:
    void line(char mark, const std::string& key, int value);
    int fd_ = -1;
    engine::ProgressStore* inner_ = nullptr;
    bool acksItself_ = false;
    std::string error_;
};

}  // namespace app
