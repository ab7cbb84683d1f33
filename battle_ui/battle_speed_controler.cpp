// Pause and speed through the engine's time scale, and the longest frame step that goes with it.
#include "battle_ui/battle_speed_controler.h"

#include "battle/battle_manager.h"
#include "services/audio_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"

#include <stdexcept>
#include <string>

void BattleSpeedControler::Configure(const Settings& settings) {
    if (!settings.Play || !settings.Acs || !settings.StartWave || !settings.PlayIco) {
        throw std::invalid_argument(
            "BattleSpeedControler on \"" + GetGameObject().Name() +
            "\": the play and speed toggles, the start button and the play icon are needed");
    }
    if (settings.MinFps < 1) {
        throw std::invalid_argument("BattleSpeedControler on \"" + GetGameObject().Name() +
                                    "\": MinFps must be at least 1, got " + std::to_string(settings.MinFps));
    }
    _play = settings.Play;
    _acs = settings.Acs;
    _startWave = settings.StartWave;
    _playIco = settings.PlayIco;
    _playSprite = settings.PlaySprite;
    _pauseSprite = settings.PauseSprite;
    _minFps = settings.MinFps;
}

void BattleSpeedControler::Inject(const Container& container) {
    _battleManager = &container.Resolve<BattleManager>();
    _audioManager = container.TryResolve<AudioManager>();
}

void BattleSpeedControler::Awake() {
    if (!_play) {
        throw std::logic_error("BattleSpeedControler on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its widgets");
    }
    _play->onValueChanged.AddListener([this](bool on) { OnPlay(on); });
    _acs->onValueChanged.AddListener([this](bool on) { OnAcseleration(on); });
    _startWave->onClick.AddListener([this] { OnStartWave(); });
    SetTimeScale(_acselerationScale, true);
}

// Leaving the battle gives the rest of the game its normal speed back.
void BattleSpeedControler::OnDestroy() {
    SetTimeScale(1.0f, true);
}

void BattleSpeedControler::OnStartWave() {
    _battleManager->StartWave();
    _startWave->GetGameObject().SetActive(false);
    _play->GetGameObject().SetActive(true);
    _acs->GetGameObject().SetActive(true);
}

void BattleSpeedControler::OnPlay(bool on) {
    SetTimeScale(on ? _acselerationScale : 0.0f, true);
}

// A change while paused waits for play to resume.
void BattleSpeedControler::OnAcseleration(bool on) {
    _acselerationScale = on ? 2.0f : 1.0f;
    if (Time::TimeScale() != 0.0f) {
        SetTimeScale(_acselerationScale, true);
    }
}

void BattleSpeedControler::PlayExternal() {
    OnPlay(_play && _play->IsOn());
}

void BattleSpeedControler::PauseExternal() {
    SetTimeScale(0.0f, false);
}

// A slow device takes longer frame steps at double speed too, so one step never moves the battle on by more
// than 1 / _minFps of game time.
void BattleSpeedControler::SetTimeScale(float value, bool isChangeIco) {
    Time::SetTimeScale(value);
    const float maximumDelta = 1.0f / static_cast<float>(_minFps);
    Time::SetMaximumDeltaTime(value == 0.0f ? maximumDelta : maximumDelta / value);
    if (Image* ico = _playIco.Get(); ico && isChangeIco) {
        ico->SetSprite(value == 0.0f ? _playSprite : _pauseSprite);
    }
    // The music hears the speed too: fuller at double speed, held back while paused.
    if (_audioManager) {
        _audioManager->SetGlobalParameter("Scale", value > 1.0f ? 1.0f : 0.0f);
        _audioManager->SetGlobalParameter("Pause", value == 0.0f ? 1.0f : 0.0f);
    }
}
