// The registry of state-dump providers.
#include "game/state/StateSummary.h"

#include <map>

#include <nlohmann/json.hpp>

namespace {
// Keeps the state providers in a map built on first use, so static initialisers in other files can
// register in whatever order they run. Filling walks the map, which is sorted by name.
std::map<std::string, StateSummary::Provider>& providers() {
    static std::map<std::string, StateSummary::Provider> all;
    return all;
}
}  // namespace

bool StateSummary::addStateProvider(const std::string& name, Provider provider) {
    providers()[name] = std::move(provider);
    return true;
}

void StateSummary::removeStateProvider(const std::string& name) { providers().erase(name); }

void StateSummary::fill(nlohmann::json& state) {
    // Calling an empty std::function throws, so such an entry is passed over.
    for (auto& [name, provider] : providers())
        if (provider) provider(state);
}
