// The game-services account behind PlayGameScript, and our own offline implementation.
#pragma once

#include <functional>
#include <memory>
#include <string>

class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void initialize() = 0;
    virtual void authenticate(std::function<void(bool)> done) = 0;
    virtual bool authenticated() const = 0;
    virtual void reportProgress(const std::string& id, double percent, std::function<void(bool)> done) = 0;
    /// Whether the account already holds the achievement `id` (as far as it knows without asking the network).
    virtual bool unlocked(const std::string& id) const = 0;
    virtual void increment(const std::string& id, int steps, std::function<void(bool)> done) = 0;
    virtual void reportScore(long long score, const std::string& board, std::function<void(bool)> done) = 0;
    virtual void showAchievements() = 0;
    virtual void showLeaderboards() = 0;
    virtual void signOut() = 0;

    static GameServices& active();
    static void setActive(std::unique_ptr<GameServices> s);
};

/// Keeps unlocks in the progress store ("Achievement:" + id = 1) and signs the local player in
/// `signInSeconds` of unscaled time after the request; the list is an overlay of the window.
class LocalGameServices : public GameServices {
public:
    double signInSeconds = 1;
    void initialize() override {}
    void authenticate(std::function<void(bool)> done) override;
    bool authenticated() const override;
    void reportProgress(const std::string& id, double percent, std::function<void(bool)> done) override;
    bool unlocked(const std::string& id) const override;
    void increment(const std::string& id, int steps, std::function<void(bool)> done) override;
    void reportScore(long long score, const std::string& board, std::function<void(bool)> done) override;
    void showAchievements() override;
    void showLeaderboards() override;
    void signOut() override;
    static std::string unlockKey(const std::string& id) { return "Achievement:" + id; }

private:
    double signedInAt_ = -1;
};
