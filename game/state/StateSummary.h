// Game fields of the runner's state dump, filled in by the components that own them.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

/// The runner's --dump-state sets "levelNo", "totalEnemyinLevel", "enemy", "spawner", "points" and
/// "player" to null, then calls every provider in name order; a provider writes the fields of its
/// component when that component is in the scene, for example in timer.cpp:
///
///     static const bool registered = StateSummary::addStateProvider("timer", [](nlohmann::json& s) {
///         if (!timer::Instance) return;
///         s["levelNo"] = timer::Instance->levelNo;
///     });
///
/// Providers only read; they must not change the game.
struct StateSummary {
    using Provider = std::function<void(nlohmann::json& state)>;
    /// Registers the provider under `name`, replacing one of the same name. Returns true, so that
    /// a static initialiser can call it.
    static bool addStateProvider(const std::string& name, Provider provider);
    static void removeStateProvider(const std::string& name);
    /// Calls every provider on `state`, in name order.
    static void fill(nlohmann::json& state);
};
