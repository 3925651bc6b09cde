// A progress store that times every SetInt of the store it wraps, for the write figures of a real run.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/ProgressStore.h"

namespace benchplay {

class TimedStore final : public engine::ProgressStore {
public:
    explicit TimedStore(engine::ProgressStore& inner) : inner_(inner) {}

    int GetInt(const std::string& key) const override { return inner_.GetInt(key); }
    /// Only writes that change what is stored are timed: the file store skips the others.
    void SetInt(const std::string& key, int value) override {
        ++calls;
        if (inner_.HasKey(key) && inner_.GetInt(key) == value) return inner_.SetInt(key, value);
        const auto start = std::chrono::steady_clock::now();
        inner_.SetInt(key, value);
        if (timing) writeUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
    std::vector<std::pair<std::string, int>> entries() const override { return inner_.entries(); }
    void checkpoint() override {
        const auto start = std::chrono::steady_clock::now();
        inner_.checkpoint();
        if (timing) checkpointUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }

    /// While on, the wall time of each changing SetInt and of each checkpoint is appended below.
    bool timing = true;
    long long calls = 0;  // every SetInt, changing or not
    std::vector<double> writeUs;
    std::vector<double> checkpointUs;

private:
    engine::ProgressStore& inner_;
};

}  // namespace benchplay
