// An air-support kind's button: it charges like a skill button; pressing a charged one puts the targeting
// circle under the finger, and releasing the finger over the field calls the strike.
#pragma once

#include "abilities/charge_pulse.h"
#include "progression/ability_types.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/template.h"
#include "platform/ui/event_handlers.h"

#include <string>

class AbilityTitle;
class AudioManager;
class BattleManager;
class BonusMenuAbilityBuyedEvent;
class GameObject;
class Image;
class LabUpdatesManager;
class PlayerAbilitiesManager;
class SupportArea;
class Text;
class TutorialManager;
class UnitsContainer;

class SupportButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Template SupportAreaTemplate;                    // makes a SupportArea
        AbilityTypes Type = AbilityTypes::SupportDamage; // SupportDamage or SupportSlow
        Image* Fill = nullptr;
        Image* Ico = nullptr;
        Text* CountText = nullptr;
        GameObject* CountTextObject = nullptr;
        float FadeMin = 0.3f;
        float FadeTime = 0.5f;
        // Audio event paths: a press on a charged button, a press or failed release on an uncharged one, the
        // strike called.
        std::string ClickEffect;
        std::string ClickDisableEffect;
        std::string CallSupportEffect;
        bool IsIgnoreTutorial = false;
        int SupportAreaCount = 1; // circles made ahead
    };
    // Throws std::invalid_argument for a missing part, a kind that is not air support or a negative time.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    float Charge() const { return _timeTemp; }
    float Radius() const { return _radius; }
    int Count() const { return _countTemp; }
    bool IsCanActive() const { return _timeTemp == _fullTime; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetTime(float value);
    void PlayOneShot(const std::string& path) const;
    void SetCount(int value);
    bool IsLockByTutorial() const;
    void AddAbility();
    void SetReadyState();
    void OnBonusMenuAbilityBuyed(const BonusMenuAbilityBuyedEvent& event);

    BattleManager* _battleManager = nullptr;
    const LabUpdatesManager* _labUpdatesManager = nullptr;
    PlayerAbilitiesManager* _playerAbilitiesManager = nullptr;
    UnitsContainer* _unitsContainer = nullptr;
    const TutorialManager* _tutorialManager = nullptr;
    AudioManager* _audioManager = nullptr;

    Template _supportAreaTemplate;
    AbilityTypes _type = AbilityTypes::SupportDamage;
    ObjectRef<Image> _fill;
    ObjectRef<Text> _countText;
    ObjectRef<GameObject> _countTextObject;
    std::string _clickEffect;
    std::string _clickDisableEffect;
    std::string _callSupportEffect;
    bool _isIgnoreTutorial = false;
    int _supportAreaCount = 1;

    float _fullTime = 1.0f;
    float _speedRegen = 0.0f;
    float _radius = 1.0f;
    float _delay = 1.0f;
    float _timeTemp = 0.0f;
    int _countTemp = 0;
    bool _isSetUp = false;
    SupportArea* _supportArea = nullptr;
    ChargePulse _regenTween;
    AbilityTitle* _abilityTitle = nullptr;
    bool _isDownOk = false;
};
