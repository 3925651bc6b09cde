// The progress store held in memory only: for tests, and the cache of the file store.
#pragma once

#include "engine/store/ProgressStore.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class MemoryStore final : public ProgressStore {
public:
    int GetInt(const std::string& key) const override;
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) const override;
    std::vector<std::pair<std::string, int>> entries() const override;

private:
    std::map<std::string, int> values_;
};

}  // namespace engine
