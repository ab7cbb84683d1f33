// The sound switches show the stored state when the tab first comes up, and each change goes to the store.
#include "menus/settings/audio_toggles_contloller.h"

#include "menus/toggle_switch.h"
#include "services/audio_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"

#include <stdexcept>
#include <utility>

void AudioTogglesContloller::Configure(ToggleSwitch& effects, ToggleSwitch& music) {
    _effects = &effects;
    _music = &music;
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
}

void AudioTogglesContloller::Start() {
    // The handlers run even when a switch already shows the stored state, so its look and the volume group
    // follow the store either way.
    for (auto [toggle, on] : {std::pair{_effects.Get(), _audioManager->IsEffectsOn()},
                              std::pair{_music.Get(), _audioManager->IsMusicOn()}}) {
        toggle->SetIsOnWithoutNotify(on);
        toggle->onValueChanged.Invoke(on);
    }
}
