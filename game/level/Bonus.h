// The level-complete panel's lines and the one-time completion bonus.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}
class GameMaster;

class Bonus : public engine::Component {
public:
    /// "Earned  \t\t" + the level's points.
    engine::Text* EarnedText = nullptr;
    /// "Level Completed \t\t" + the bonus, or "Well Done!!!" when the bonus was paid before.
    engine::Text* BonusText = nullptr;
    /// "Total  \t\t\t" + points and bonus.
    engine::Text* TotalText = nullptr;
    /// The bonus paid by the last completion.
    int BonusCoins = 0;
    /// The scene's score keeper, looked up at the first frame and again before each payment.
    GameMaster* gm = nullptr;

    void start() override;
    /// Writes the panel's lines and pays the bonus of the played level's bracket once per
    /// released level ("LevelBonus" + the stored "Level"); the quick mission pays 800 every time.
    void LevelComplete();

    /// The bonus of a level by its number: 400, 600, 800 or 1000 by bracket, 800 for the quick mission.
    static int bracketBonus(int level);

    static void reflect(engine::Fields<Bonus>& f);

private:
    /// points += b through the score keeper, then the whole of the points go into "TotalCoins".
    void pay(int b);
    void setLines(const std::string& bonus, int earned, int total);
};
