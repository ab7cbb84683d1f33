// The win menu: the battle's stars, money reward and scores counted up in turn, the lab upgrades a first win
// unlocks, then the way on (restart, next level, continue). Opening it pays the reward into the profile. It
// does not pause anything: the battle is over.
#pragma once

#include "battle_ui/battle_menu_actions.h"
#include "menus/popup.h"
#include "menus/popup_setups.h"
#include "progression/level_stats_data.h"
#include "services/audio_manager.h"

#include "platform/engine/math/vector2.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/template.h"

#include <string>
#include <utility>
#include <vector>

class AdButton;
class AdDatabase;
class Button;
class GameObject;
class PlayerManager;
class RectTransform;
class StarStat;
class Text;
class UpdateIco;
class UpdatesDatabaseSettings;

class WinMenu : public Popup, public PopupSetup::WithStats {
public:
    // Editor values; set before the object wakes. Times in seconds.
    struct Settings {
        Transform* Title = nullptr; // the blocks that pop in turn
        Transform* Stars = nullptr;
        Transform* Money = nullptr;
        Transform* Scores = nullptr;
        Transform* Buttons = nullptr;
        AdButton* Ad = nullptr;
        GameObject* AdTransform = nullptr; // the advert offer the button shows and hides
        Text* CoefBonusText = nullptr;     // the advert's multiplier, "x2"
        Button* Continue = nullptr;
        Button* Restart = nullptr;
        Button* Next = nullptr;   // hidden after the campaign's last level
        Button* Report = nullptr; // opens the battle report; none in menus built without one
        ::StarStat* StarStat = nullptr;
        Text* MoneyText = nullptr;
        Text* ScoresText = nullptr;
        Transform* UpdatesTitle = nullptr;     // pops before the upgrade icons
        Transform* UpdatesContainer = nullptr; // the row the icons are made in
        GameObject* UpdatesObject = nullptr;   // the whole upgrades block, shown only with icons in it
        Template UpdateIcoTemplate;            // a copy holds an UpdateIco
        // Where blocks move while the upgrades block is shown, to make room for it.
        std::vector<std::pair<RectTransform*, Vector2>> UpdatesLayout;
        float StarFillTime = 1.0f;
        float RewardsFillTime = 1.0f;
        float ShowStarDelay = 0.3f;
        float ShowUpdatesDelay = 0.3f;
        float ShowUpdateDelay = 0.5f;
        float ShowContinueButtonDelay = 0.5f;
        float AdditionalBonusRewardDelay = 0.2f;
        std::string StarsSound; // sustained while its counter runs
        std::string MoneySound;
        std::string ScoresSound;
        std::string UpgradeNewSound; // once as each upgrade icon pops; none when empty
    };
    // Throws std::invalid_argument for a missing part or a negative time.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // Pays the reward (a share of it while the advert offer is shown) and plays the opening sequence.
    void Set(const LevelStatsData& stats) override;
    void Close() override;

    int MoneyReward() const { return _moneyReward; }
    // The upgrade icons this win made, in the order they pop.
    const std::vector<ObjectRef<UpdateIco>>& Updates() const { return _updates; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Sequence MoneyRewardTween(int rewardStart, int moneyReward, float additionalDelay);
    // The advert was watched: it pays the rest of the reward, counted up on the money line.
    void OnAdComplete();
    Sequence StarsFill(float amount);
    Sequence ScoresFill(int scores);
    // One icon for each upgrade that unlocks at the player's level, in the catalogue's order.
    void CreateUpdates(int playerLevel);
    void CloseWith(void (BattleMenuActions::*action)(BattleMenuActions::Close));

    const AdDatabase* _adDatabase = nullptr;
    PlayerManager* _playerManager = nullptr;
    AudioManager* _audioManager = nullptr;
    const UpdatesDatabaseSettings* _updatesDatabase = nullptr;
    const Container* _container = nullptr;
    BattleMenuActions _actions;
    Settings _settings;
    ObjectRef<::StarStat> _starStat;
    ObjectRef<Text> _moneyText;
    ObjectRef<Text> _scoresText;
    ObjectRef<AdButton> _ad;
    Sequence _bonusCount;
    AudioInstance _starsSoundInstance;
    AudioInstance _moneySoundInstance;
    AudioInstance _scoresSoundInstance;
    LevelStatsData _stats;
    std::vector<ObjectRef<UpdateIco>> _updates;
    int _moneyReward = 0;
    bool _isNewLevel = false;
};
