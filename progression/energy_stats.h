// The energy panel of a screen: one icon per unit of capacity, the countdown to the next unit and the refill
// button. A panel that runs the live countdown is what removes the stored target once energy is full again.
#pragma once

#include "core/timer_element.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <functional>
#include <vector>

class AnalyticsManager;
class Button;
class EnergyIco;
class GameDatabase;
class GameObject;
class LabUpdateBuyedEvent;
class PlayerManager;
class PopupManager;
class Text;
class TimeManager;
class TutorialManager;

class EnergyStats : public Component {
public:
    // Makes one energy icon under the container (the icon template).
    using IcoFactory = std::function<EnergyIco&(GameObject& container)>;

    struct Settings {
        GameObject* EnergyContainer = nullptr;
        IcoFactory EnergyIcoTemplate;
        Text* TimerText = nullptr;          // the countdown
        Button* TimerButton = nullptr;      // opens the refill popup
        GameObject* TimerObject = nullptr;  // holds the countdown; shown only while refilling
        bool IsInitTimer = true;
        bool IsNeedShowMoneyAtResetPopup = true;
    };
    // Set before the object wakes; throws std::invalid_argument for a missing part.
    void Configure(Settings settings);
    void Inject(const Container& container) override;

    const std::vector<EnergyIco*>& EnergyIcons() const { return _energyIcons; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void AddIcons(int count);
    void OnTimerUpdate(std::int64_t remainingMilliseconds);
    void OnLabUpdateBuyed(const LabUpdateBuyedEvent& evt);

    const GameDatabase* _gameDatabase = nullptr;
    TimeManager* _timeManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    PopupManager* _popupManager = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;

    Settings _settings;
    ObjectRef<Text> _timerText;
    ObjectRef<GameObject> _timerObject;
    TimerElement _energyTimer;
    std::vector<EnergyIco*> _energyIcons;
};
