// The battle's pause and double-speed toggles and the button that starts the first wave. The pause/speed
// state lives in the engine's time scale: 0 paused, 1 or 2 running.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <string>

class AudioManager;
class BattleManager;
class Button;
class Image;
class Toggle;

class BattleSpeedControler : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Toggle* Play = nullptr; // on: running, off: paused
        Toggle* Acs = nullptr;  // on: double speed
        Button* StartWave = nullptr;
        Image* PlayIco = nullptr; // the picture on the play toggle
        std::string PlaySprite;   // shown while paused
        std::string PauseSprite;  // shown while running
        int MinFps = 20;
    };
    // Throws std::invalid_argument for a missing widget or a MinFps below 1.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // Popups that stop the battle: resume as the toggles say, or pause leaving the toggle's look alone.
    void PlayExternal();
    void PauseExternal();

    void OnPlay(bool on);
    void OnAcseleration(bool on);
    float AcselerationScale() const { return _acselerationScale; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStartWave();
    void SetTimeScale(float value, bool isChangeIco);

    BattleManager* _battleManager = nullptr;
    AudioManager* _audioManager = nullptr; // none in a game without sound
    ObjectRef<Toggle> _play;
    ObjectRef<Toggle> _acs;
    ObjectRef<Button> _startWave;
    ObjectRef<Image> _playIco;
    std::string _playSprite;
    std::string _pauseSprite;
    int _minFps = 20;
    float _acselerationScale = 1.0f;
};
