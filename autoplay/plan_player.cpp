// The plan's actions as taps. Each one is checked against the battle afterwards (the tile's tower, the
// money), so a press the game refused is reported with the reason the game had.
#include "autoplay/plan_player.h"

#include "autoplay/battle_trace.h"
#include "battle/battle_manager.h"
#include "battle_ui/tower_button.h"
#include "towers/tile_tower.h"
#include "towers/tower_controller.h"

#include "platform/engine/time.h"

#include <fmt/format.h>

namespace {

// Id of the tower standing on the tile, or the word "nothing" for an empty one, so the result can
// be compared before and after a press and printed in a message without a null check.
std::string TowerOn(const TileTower& tile) {
    return tile.Tower() ? tile.Tower()->Parameters().Id : std::string("nothing");
}

// Searches the offers of the open menu, so it has to run after OpenMenu. Buttons at their maximum
// are passed over before their parameters are read; null means the tower is not on offer.
const TowerButton* OfferOf(const MenuTaps& taps, const std::string& towerId) {
    for (const TowerButton* button : taps.Offers()) {
        if (!button->IsMax() && button->Parameters().Id == towerId) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

// The plan is taken over by value, while the trace is held by reference and must outlive the
// player.
PlanPlayer::PlanPlayer(BattlePlan plan, BattleTrace& trace, double startTime)
    : _plan(std::move(plan)), _trace(trace), _startTime(startTime) {}

bool PlanPlayer::IsDue(const PlanAction& action, const MenuTaps& taps) const {
    // The wave decides when an action has one. The comparison is one ahead of the battle's
    // counter: an action for wave 3 is due once CurrentWave() is 2. Without a wave the action must
    // carry a time, since that is read unchecked.
    if (action.Wave) {
        return taps.Battle().CurrentWave() + 1 >= *action.Wave;
    }
    return Time::GameTime() - _startTime >= *action.Time;
}

void PlanPlayer::Act(MenuTaps& taps) {
    // While a plan's pause lasts nothing else is carried out. Its end is measured in unscaled
    // time, so the game's speed has no say in it.
    if (_resumeAt) {
        if (Time::UnscaledTime() < *_resumeAt) {
            return;
        }
        // Cleared before the press, so a refused resume is noted once and not tried again.
        _resumeAt.reset();
        const Refusal refused = taps.SetPaused(false);
        _trace.Note("plan", fmt::format("resume: {}", refused ? "skipped, " + *refused : "done"));
    }
    // Due actions run in one call, strictly in plan order: one that is not due holds back those
    // behind it, even if their own time has come.
    while (_next < _plan.Actions().size() && IsDue(_plan.Actions()[_next], taps)) {
        // The index moves on before the action is tried, so a refused action is skipped for good.
        const PlanAction& action = _plan.Actions()[_next++];
        const Refusal refused = Carry(action, taps);
        ++(refused ? _skipped : _done);
        _trace.Note("plan", fmt::format("{}: {}, money {}", action.Describe(),
                                        refused ? "skipped, " + *refused : "done", taps.Battle().Money()));
        // A pause has just begun; the remaining actions wait for the resume, even those already
        // due.
        if (_resumeAt) {
            return;
        }
    }
}

Refusal PlanPlayer::Carry(const PlanAction& action, MenuTaps& taps) {
    switch (action.What) {
    case PlanAction::Kind::Build:
    case PlanAction::Kind::Upgrade:
        return PlaceTower(action, taps);
    case PlanAction::Kind::Sell:
        return Sell(action, taps);
    case PlanAction::Kind::Downgrade:
        return Downgrade(action, taps);
    case PlanAction::Kind::CallWave:
        return taps.CallWave();
    case PlanAction::Kind::Speed:
        return taps.SetSpeed(action.Speed);
    case PlanAction::Kind::Pause:
        // A refused pause leaves _resumeAt unset, and the plan goes straight on.
        if (Refusal refused = taps.SetPaused(true)) {
            return refused;
        }
        _resumeAt = Time::UnscaledTime() + action.PauseSeconds;
        return std::nullopt;
    }
    return std::string("unknown action");
}

// Opens the menu on the action's tile; each action closes it again, whatever the outcome.
Refusal PlanPlayer::OnTile(const PlanAction& action, MenuTaps& taps, const TileTower*& tile) const {
    const auto& tiles = taps.Tiles();
    if (action.Tile >= static_cast<int>(tiles.size())) {
        return fmt::format("the level has {} tiles", tiles.size());
    }
    // Set before the menu opens, so the tile is known even when OpenMenu refuses; only an index
    // past the end leaves it null. Callers read the tile's tower only once nothing was refused.
    tile = tiles[static_cast<std::size_t>(action.Tile)];
    return taps.OpenMenu(*tile);
}

// Building on an empty tile and upgrading a standing tower are the same press of an offered tower.
Refusal PlanPlayer::PlaceTower(const PlanAction& action, MenuTaps& taps) {
    const bool build = action.What == PlanAction::Kind::Build;
    const TileTower* tile = nullptr;
    Refusal refused = OnTile(action, taps, tile);
    // One test for both mistakes: building where a tower stands (true == true) and upgrading where
    // none does (false == false).
    if (!refused && (tile->Tower() != nullptr) == build) {
        refused = build ? fmt::format("tile {} holds {}", action.Tile, TowerOn(*tile))
                        : fmt::format("tile {} is empty", action.Tile);
    }
    if (!refused) {
        const TowerButton* offer = OfferOf(taps, action.Tower);
        // The price is copied before the press, so the button is not read afterwards. A missing
        // offer gives 0 here, and PressOffer is left to refuse.
        const int price = offer ? offer->Parameters().Price : 0;
        refused = taps.PressOffer(action.Tower);
        // The tile itself tells whether the press worked. With 80 in hand and a price of 100 the
        // reason reads "not enough money (80 of 100)".
        if (!refused && TowerOn(*tile) != action.Tower) {
            refused = taps.Battle().Money() < price
                          ? fmt::format("not enough money ({} of {})", taps.Battle().Money(), price)
                          : std::string(build ? "the press built nothing" : "the press upgraded nothing");
        }
    }
    taps.CloseMenu();
    return refused;
}

Refusal PlanPlayer::Sell(const PlanAction& action, MenuTaps& taps) {
    const TileTower* tile = nullptr;
    Refusal refused = OnTile(action, taps, tile);
    if (!refused && !tile->Tower()) {
        refused = fmt::format("tile {} is empty", action.Tile);
    }
    if (!refused) {
        refused = taps.PressSell();
    }
    // A press that went through still counts as a refusal while the tower stands.
    if (!refused && tile->Tower()) {
        refused = std::string("the press sold nothing");
    }
    taps.CloseMenu();
    return refused;
}

Refusal PlanPlayer::Downgrade(const PlanAction& action, MenuTaps& taps) {
    const TileTower* tile = nullptr;
    Refusal refused = OnTile(action, taps, tile);
    if (!refused && !tile->Tower()) {
        refused = fmt::format("tile {} is empty", action.Tile);
    }
    // Taken before the press, to compare with afterwards. It is also computed after a refusal,
    // hence the null check.
    const std::string before = tile ? TowerOn(*tile) : std::string();
    if (!refused) {
        refused = taps.PressDowngrade();
        if (refused) {
            // The tower's name and a fixed reason replace the text PressDowngrade gave.
            refused = fmt::format("{} has no earlier stage", before);
        }
    }
    if (!refused && TowerOn(*tile) == before) {
        refused = std::string("the press downgraded nothing");
    }
    taps.CloseMenu();
    return refused;
}
