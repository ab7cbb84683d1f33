// A skill's button on the battle screen: it charges while the battle runs, stores full charges as uses, and
// a tap on a charged button runs the skill for its time while the fill drains.
#pragma once

#include "abilities/charge_pulse.h"
#include "progression/ability_types.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <string>

class AbilityTitle;
class AudioManager;
class BattleManager;
class BonusMenuAbilityBuyedEvent;
class ButtonCustom;
class GameObject;
class Image;
class LabUpdatesManager;
class PlayerAbilitiesManager;
class Text;

class SkillButton : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        AbilityTypes Type = AbilityTypes::X2DamageSkill; // X2DamageSkill or X2SpeedSkill
        Image* Fill = nullptr;                           // its fill amount shows the charge
        Image* Ico = nullptr;
        ButtonCustom* Button = nullptr;
        Text* CountText = nullptr; // stored uses
        GameObject* CountTextObject = nullptr;
        std::string SkillText; // the title shown while the skill runs
        float FadeMin = 0.3f;
        float FadeTime = 0.5f;
        std::string ActiveSkill; // audio event paths: the skill starts, the skill ends
        std::string DisableSkill;
    };
    // Throws std::invalid_argument for a missing part, a kind that is not a skill or a negative time.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    float Charge() const { return _timeTemp; }
    float TimeActive() const { return _timeActive; }
    bool IsRunning() const { return _isActiveTemp; }
    int Count() const { return _countTemp; }
    bool IsReady() const { return !_isActiveTemp && _timeTemp == _fullTime; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetTime(float value);
    void PlayOneShot(const std::string& path) const;
    void SetCount(int value);
    void SetIsActive(bool value);
    void AddAbility();
    void SetReadyState();
    void OnClick();
    void OnDisableClick();
    void OnBonusMenuAbilityBuyed(const BonusMenuAbilityBuyedEvent& event);

    BattleManager* _battleManager = nullptr;
    PlayerAbilitiesManager* _playerAbilitiesManager = nullptr;
    const LabUpdatesManager* _labUpdatesManager = nullptr;
    AudioManager* _audioManager = nullptr;

    AbilityTypes _type = AbilityTypes::X2DamageSkill;
    ObjectRef<Image> _fill;
    ObjectRef<Image> _ico;
    ObjectRef<ButtonCustom> _button;
    ObjectRef<Text> _countText;
    ObjectRef<GameObject> _countTextObject;
    std::string _skillText;
    float _fadeMin = 0.3f;
    std::string _activeSkill;
    std::string _disableSkill;

    float _fullTime = 1.0f;
    float _speedRegen = 0.0f;
    float _timeActive = 0.0f;
    float _speedUse = 0.0f;
    float _timeTemp = 0.0f;
    bool _isActiveTemp = false;
    int _countTemp = 0;
    bool _isSetUp = false;
    ChargePulse _regenTween;
    AbilityTitle* _abilityTitle = nullptr;
};
