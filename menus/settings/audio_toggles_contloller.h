// The settings tab's two sound switches, effects and music, and the volume slider beside each, bound to the
// audio service's volume groups.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

class AudioManager;
class Slider;
class ToggleSwitch;

class AudioTogglesContloller : public Component {
public:
    // Editor values; set before the object wakes. Throws std::invalid_argument for a missing switch.
    void Configure(ToggleSwitch& effects, ToggleSwitch& music);
    // The sliders beside the switches; optional.
    void ConfigureVolumes(Slider& effects, Slider& music);
    void Inject(const Container& container) override;

protected:
    void Awake() override;
    void Start() override;

private:
    AudioManager* _audioManager = nullptr;
    ObjectRef<ToggleSwitch> _effects;
    ObjectRef<ToggleSwitch> _music;
    ObjectRef<Slider> _effectsVolume;
    ObjectRef<Slider> _musicVolume;
};
