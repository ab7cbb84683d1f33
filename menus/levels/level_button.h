// One level's panel in the level list: locked (a lock, no picture), open (the level's picture) or won (its
// best scores, its stars and the leaderboard button). The chosen panel's frame pulses along its curve.
#pragma once

#include "progression/level_stats_data.h"

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/object_ref.h"

#include <string>

class Button;
class EnemyLevelDatabaseSettings;
class EnemyLevelsDatabaseSettings;
class GameObject;
class GooglePlayManager;
class Image;
class Localization;
class MainMenuManager;
class StarStat;
class SubBattleController;
class Text;

class LevelButton : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Image* Bound = nullptr;      // the frame
        Image* Background = nullptr; // the level's picture
        std::string ClosedBound, PassedBound, OpenedBound;
        GameObject* Locked = nullptr;
        GameObject* StatsContainer = nullptr;
        std::string ScoresFormat; // term with one placeholder for the scores
        Text* ScoresText = nullptr;
        ::StarStat* StarStat = nullptr;
        ::Button* Button = nullptr; // the whole panel
        ::Button* Leaderboard = nullptr;
        Curve BoundCurve;        // frame alpha over seconds while chosen
        std::string TitleFormat; // term with one placeholder for the level's number
        Text* Title = nullptr;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    void Set(SubBattleController& controller, const LevelStatsData& stats);
    void AnimationChoosed();
    void AnimationChoosedStop();

    const LevelStatsData& Stats() const { return _stats; }
    bool IsLocked() const;
    bool IsAnimated() const { return _isAnimated; }
    // The frame's colour now (its alpha follows the curve).
    Color BoundColor() const { return _boundColor; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    const EnemyLevelDatabaseSettings* Definition() const;
    void OnClick();

    MainMenuManager* _mainMenuManager = nullptr;
    GooglePlayManager* _googlePlayManager = nullptr;
    const EnemyLevelsDatabaseSettings* _levels = nullptr;
    Localization* _localization = nullptr;
    Settings _settings;
    ObjectRef<SubBattleController> _subBattleController;
    LevelStatsData _stats;
    bool _isAnimated = false;
    float _time = 0.0f;
    Color _boundBaseColor;
    Color _boundColor;
};
