// The win menu: the battle's stars, money reward and scores counted up in turn, then the way on (restart,
// next level, continue). Opening it pays the reward into the profile. It does not pause anything: the battle
// is over.
#pragma once

#include "battle_ui/battle_menu_actions.h"
#include "menus/popup.h"
#include "menus/popup_setups.h"
#include "progression/level_stats_data.h"
#include "services/audio_manager.h"

#include "platform/engine/object_ref.h"

#include <string>

class AdButton;
class AdDatabase;
class Button;
class GameObject;
class PlayerManager;
class StarStat;
class Text;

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
        Button* Next = nullptr; // hidden after the campaign's last level
        ::StarStat* StarStat = nullptr;
        Text* MoneyText = nullptr;
        Text* ScoresText = nullptr;
        float StarFillTime = 1.0f;
        float RewardsFillTime = 1.0f;
        float ShowStarDelay = 0.3f;
        float ShowContinueButtonDelay = 0.5f;
        float AdditionalBonusRewardDelay = 0.2f;
        std::string StarsSound; // sustained while its counter runs
        std::string MoneySound;
        std::string ScoresSound;
    };
    // Throws std::invalid_argument for a missing part or a negative time.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // Pays the reward (a share of it while the advert offer is shown) and plays the opening sequence.
    void Set(const LevelStatsData& stats) override;
    void Close() override;

    int MoneyReward() const { return _moneyReward; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Sequence MoneyRewardTween(int rewardStart, int moneyReward, float additionalDelay);
    // The advert was watched: it pays the rest of the reward, counted up on the money line.
    void OnAdComplete();
    Sequence StarsFill(float amount);
    Sequence ScoresFill(int scores);
    void CloseWith(void (BattleMenuActions::*action)(BattleMenuActions::Close));

    const AdDatabase* _adDatabase = nullptr;
    PlayerManager* _playerManager = nullptr;
    AudioManager* _audioManager = nullptr;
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
    int _moneyReward = 0;
    bool _isNewLevel = false;
};
