// A level panel's three looks and its frame pulse.
#include "menus/levels/level_button.h"

#include "battle/enemy_level_database_settings.h"
#include "battle/enemy_levels_database_settings.h"
#include "battle_ui/star_stat.h"
#include "menus/levels/battle_sub_menu.h"
#include "menus/levels/sub_battle_controller.h"
#include "menus/main_menu/main_menu_manager.h"
#include "services/google_play_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/snapping_scroll_list.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <stdexcept>

// Draws one level's panel as locked, open or won, and pulses its frame while it is chosen.
// Configure must come before Awake; Set then supplies the statistics and may be called again to
// redraw. A zero hash in _stats means locked, and otherwise Definition finds the level by that
// hash. A tap only scrolls the list, while AnimationChoosed starts the pulse and tells the battle
// tab which level is chosen. Update turns _isAnimated, _time and _boundColor into the frame's
// colour.
void LevelButton::Configure(const Settings& settings) {
    if (!settings.Bound || !settings.Background || !settings.Locked || !settings.StatsContainer ||
        !settings.ScoresText || !settings.StarStat || !settings.Button || !settings.Leaderboard) {
        throw std::invalid_argument(
            "LevelButton::Configure: the frame, picture, lock, stats, scores, stars and "
            "both buttons are needed");
    }
    _settings = settings;
}

void LevelButton::Inject(const Container& container) {
    // The main menu and the localisation may be null, and both are tested before use.
    _mainMenuManager = container.TryResolve<MainMenuManager>();
    _googlePlayManager = &container.Resolve<GooglePlayManager>();
    _levels = &container.Resolve<EnemyLevelsDatabaseSettings>();
    _localization = container.TryResolve<Localization>();
}

void LevelButton::Awake() {
    if (!_settings.Bound) {
        throw std::logic_error("LevelButton on \"" + GetGameObject().Name() + "\" was not configured");
    }
    _boundBaseColor = _settings.Bound->GetColor();
    // Alpha 0 makes Update run the curve from the first frame instead of treating the panel as
    // already at rest.
    _boundColor = _boundBaseColor.WithAlpha(0.0f);
    _subBattleController = GetGameObject().GetComponentInParent<SubBattleController>();
    _settings.Button->onClick.AddListener([this] { OnClick(); });
}

// Tapping a side panel scrolls it to the centre, where it becomes the chosen level.
void LevelButton::OnClick() {
    SubBattleController* controller = _subBattleController.Get();
    if (!controller) {
        return;
    }
    const auto& levels = controller->Levels();
    const auto found = std::find(levels.begin(), levels.end(), this);
    if (found != levels.end()) {
        controller->Scroll().GoToPanel(static_cast<int>(found - levels.begin()));
    }
}

void LevelButton::OnEnable() {
    _settings.Bound->SetColor(_boundBaseColor);
    _time = 0.0f;
}

// Relies on no real level having a hash of 0.
bool LevelButton::IsLocked() const {
    return _stats.HashCode == 0;
}

// Returns null when no level has the panel's hash, so callers must test the result. The pointer
// leads into the database's own list.
const EnemyLevelDatabaseSettings* LevelButton::Definition() const {
    for (const EnemyLevelDatabaseSettings& level : _levels->Levels) {
        if (level.HashCode == _stats.HashCode) {
            return &level;
        }
    }
    return nullptr;
}

void LevelButton::Set(SubBattleController& controller, const LevelStatsData& stats) {
    _subBattleController = &controller;
    _stats = stats;
    // The title is the one widget Configure does not insist on.
    if (_settings.Title) {
        // A locked panel carries no hash, so its number comes from its place in the list (last level first).
        const int index = GetTransform().GetSiblingIndex();
        // With ten levels, sibling 0 gets number 10 and sibling 9 gets number 1. This holds only
        // while the panels are the sole children of their parent.
        const int number = static_cast<int>(_levels->Levels.size()) - index;
        _settings.Title->SetText(_localization ? _localization->Format(_settings.TitleFormat, number)
                                               : std::to_string(number));
    }
    if (IsLocked()) {
        _settings.Bound->SetSprite(_settings.ClosedBound);
        _settings.Background->GetGameObject().SetActive(false);
        _settings.StatsContainer->SetActive(false);
        _settings.Locked->SetActive(true);
        return;
    }
    const EnemyLevelDatabaseSettings* level = Definition();
    _settings.Background->SetSprite(level ? level->Background : std::string());
    _settings.Background->GetGameObject().SetActive(true);
    _settings.StatsContainer->SetActive(true);
    _settings.Locked->SetActive(false);
    // A level with a record but zero scores counts as open, not won.
    const bool won = stats.Scores != 0;
    if (won) {
        _settings.ScoresText->SetText(_localization
                                          ? _localization->Format(_settings.ScoresFormat, stats.Scores)
                                          : std::to_string(stats.Scores));
        // 15 lives of 20 give 0.75; without the casts, integer division would give 0. A total of 0
        // gives an empty share instead of a division by zero.
        const float share = stats.LivesTotal > 0
                                ? static_cast<float>(stats.Lives) / static_cast<float>(stats.LivesTotal)
                                : 0.0f;
        _settings.StarStat->SetFill(_settings.StarStat->ClampAmount(share));
        _settings.Bound->SetSprite(_settings.PassedBound);
        // Set runs again on every refresh, so without this one click would open the leaderboard
        // once per earlier call.
        _settings.Leaderboard->onClick.RemoveAllListeners();
        const std::string leaderboard = level ? level->LeaderboardId : std::string();
        const int scores = stats.Scores;
        // The identifier and scores are captured by copy, because the stats reference may be gone
        // by the time of the click.
        _settings.Leaderboard->onClick.AddListener(
            [this, leaderboard, scores] { _googlePlayManager->ShowLeaderboardUI(leaderboard, scores); });
    } else {
        _settings.Bound->SetSprite(_settings.OpenedBound);
    }
    // Hiding the parent also hides whatever else sits beside the scores text under it.
    if (Transform* scoresParent = _settings.ScoresText->GetTransform().Parent()) {
        scoresParent->GetGameObject().SetActive(won);
    }
    _settings.StarStat->GetGameObject().SetActive(won);
    _settings.Leaderboard->GetGameObject().SetActive(won);
}

void LevelButton::AnimationChoosed() {
    _isAnimated = true;
    // A pulse restarts only from full opacity, so a panel chosen again in the middle of its fade
    // carries on without a jump.
    if (_boundColor.a == 1.0f) {
        _time = 0.0f;
    }
    if (_mainMenuManager && _mainMenuManager->BattleSubMenu()) {
        // Whether the level can be played is read from the lock object, so Set must have run
        // before the panel is chosen.
        _mainMenuManager->BattleSubMenu()->SetScene(!_settings.Locked->ActiveSelf(),
                                                    IsLocked() ? nullptr : Definition());
    }
}

void LevelButton::AnimationChoosedStop() {
    _isAnimated = false;
}

// The chosen panel's frame follows the curve while chosen; one that loses the choice finishes its curve until
// it passes 0.9 and then stays fully opaque.
void LevelButton::Update() {
    _time += Time::UnscaledDeltaTime();
    float alpha = 1.0f;
    // The snap below stores exactly 1, which makes this comparison dependable: a curve value of
    // 0.93 on a panel no longer chosen becomes 1, and the curve is skipped from the next frame on.
    if (_boundColor.a != 1.0f || _isAnimated) {
        alpha = _settings.BoundCurve.Evaluate(_time);
        if (!_isAnimated && alpha > 0.9f) {
            alpha = 1.0f;
        }
    }
    _boundColor = _boundBaseColor.WithAlpha(alpha);
    _settings.Bound->SetColor(_boundColor);
}
