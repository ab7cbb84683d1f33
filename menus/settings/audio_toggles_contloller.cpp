// The sound switches show the stored state when the tab first comes up, and each change goes to the store.
#include "menus/settings/audio_toggles_contloller.h"

#include "menus/toggle_switch.h"
#include "services/audio_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/slider.h"

#include <stdexcept>
#include <utility>

void AudioTogglesContloller::Configure(ToggleSwitch& effects, ToggleSwitch& music) {
    _effects = &effects;
    _music = &music;
}

void AudioTogglesContloller::ConfigureVolumes(Slider& effects, Slider& music) {
    _effectsVolume = &effects;
    _musicVolume = &music;
}

void AudioTogglesContloller::Inject(const Container& container) {
    _audioManager = &container.Resolve<AudioManager>();
}

void AudioTogglesContloller::Awake() {
    if (!_effects || !_music) {
        throw std::logic_error("AudioTogglesContloller on \"" + GetGameObject().Name() +
                               "\" was not configured");
    }
    _effects->onValueChanged.AddListener([this](bool on) { _audioManager->SetEffectsVca(on); });
    _music->onValueChanged.AddListener([this](bool on) { _audioManager->SetMusicVca(on); });
    // A drag is heard as it goes and stored once, when the finger lets go.
    if (Slider* effects = _effectsVolume.Get()) {
        effects->onValueChanged.AddListener([this](float level) { _audioManager->ApplyEffectsLevel(level); });
        effects->onValueSettled.AddListener([this](float level) { _audioManager->SetEffectsLevel(level); });
    }
    if (Slider* music = _musicVolume.Get()) {
        music->onValueChanged.AddListener([this](float level) { _audioManager->ApplyMusicLevel(level); });
        music->onValueSettled.AddListener([this](float level) { _audioManager->SetMusicLevel(level); });
    }
}

void AudioTogglesContloller::Start() {
    // The handlers run even when a switch already shows the stored state, so its look and the volume group
    // follow the store either way.
    for (auto [toggle, on] : {std::pair{_effects.Get(), _audioManager->IsEffectsOn()},
                              std::pair{_music.Get(), _audioManager->IsMusicOn()}}) {
        toggle->SetIsOnWithoutNotify(on);
        toggle->onValueChanged.Invoke(on);
    }
    if (Slider* effects = _effectsVolume.Get()) {
        effects->SetValueWithoutNotify(_audioManager->EffectsLevel());
    }
    if (Slider* music = _musicVolume.Get()) {
        music->SetValueWithoutNotify(_audioManager->MusicLevel());
    }
}
