// Carries out a battle plan in order: each action waits for its wave or time, is done through the taps, and
// is written to the trace as done or skipped with the reason, with the battle money after it.
#pragma once

#include "autoplay/battle_agent.h"
#include "autoplay/battle_plan.h"
#include "autoplay/menu_taps.h"

#include <cstddef>
#include <optional>

class BattleTrace;

class PlanPlayer : public BattleAgent {
public:
    // `startTime` is the game time at which the battle came up; plan times count from it.
    PlanPlayer(BattlePlan plan, BattleTrace& trace, double startTime);

    void Act(MenuTaps& taps) override;

    int Done() const { return _done; }
    int Skipped() const { return _skipped; }

private:
    bool IsDue(const PlanAction& action, const MenuTaps& taps) const;
    Refusal Carry(const PlanAction& action, MenuTaps& taps);
    Refusal OnTile(const PlanAction& action, MenuTaps& taps, const TileTower*& tile) const;
    Refusal PlaceTower(const PlanAction& action, MenuTaps& taps);
    Refusal Sell(const PlanAction& action, MenuTaps& taps);
    Refusal Downgrade(const PlanAction& action, MenuTaps& taps);

    BattlePlan _plan;
    BattleTrace& _trace;
    double _startTime;
    std::size_t _next = 0;
    std::optional<double> _resumeAt; // unscaled time at which a plan's pause ends
    int _done = 0;
    int _skipped = 0;
};
