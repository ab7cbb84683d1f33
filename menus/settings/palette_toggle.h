// The settings tab's colour-blind switch, bound to the palette service.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

class PaletteManager;
class ToggleSwitch;

class PaletteToggle : public Component {
public:
    // Editor value; set before the object wakes.
    void Configure(ToggleSwitch& colourBlind);
    void Inject(const Container& container) override;

protected:
    void Awake() override;
    void Start() override;

private:
    PaletteManager* _paletteManager = nullptr;
    ObjectRef<ToggleSwitch> _colourBlind;
};
