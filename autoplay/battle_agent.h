// Whatever plays a scripted battle in the player's place: a plan or a bot. It acts only through the taps it
// is handed, so it plays by the same rules as a person.
#pragma once

class MenuTaps;

class BattleAgent {
public:
    virtual ~BattleAgent() = default;
    // Called once before the first wave is started and then before every frame step; a tap steps the engine.
    virtual void Act(MenuTaps& taps) = 0;
};
