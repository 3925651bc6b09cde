// The progress store held in memory only.
#include "engine/store/MemoryStore.h"

namespace engine {

// Keeps integers in a sorted std::map, so entries() can copy it straight out in key order, and
// looks keys up with find() so that reading a missing one yields 0 without adding it.
int MemoryStore::GetInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void MemoryStore::SetInt(const std::string& key, int value) { values_.insert_or_assign(key, value); }

bool MemoryStore::HasKey(const std::string& key) const { return values_.contains(key); }

std::vector<std::pair<std::string, int>> MemoryStore::entries() const { return {values_.begin(), values_.end()}; }

}  // namespace engine
