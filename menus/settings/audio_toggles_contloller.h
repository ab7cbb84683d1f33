// The settings tab's two sound switches, effects and music, bound to the audio service's volume groups.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

class AudioManager;
class ToggleSwitch;

class AudioTogglesContloller : public Component {
public:
    // Editor values; set before the object wakes. Throws std::invalid_argument for a missing switch.
    void Configure(ToggleSwitch& effects, ToggleSwitch& music);
    void Inject(const Container& container) override;

protected:
    void Awake() override;
    void Start() override;

private:
    AudioManager* _audioManager = nullptr;
    ObjectRef<ToggleSwitch> _effects;
    ObjectRef<ToggleSwitch> _music;
};
