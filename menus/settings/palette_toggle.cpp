// The switch shows the stored choice when the tab first comes up; each change is stored and used at once.
#include "menus/settings/palette_toggle.h"

#include "core/palette_manager.h"
#include "menus/toggle_switch.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"

#include <stdexcept>

void PaletteToggle::Configure(ToggleSwitch& colourBlind) {
    _colourBlind = &colourBlind;
}

void PaletteToggle::Inject(const Container& container) {
    _paletteManager = &container.Resolve<PaletteManager>();
}

void PaletteToggle::Awake() {
    if (!_colourBlind) {
        throw std::logic_error("PaletteToggle on \"" + GetGameObject().Name() + "\" was not configured");
    }
    _colourBlind->onValueChanged.AddListener([this](bool on) { _paletteManager->SetColourBlind(on); });
}

void PaletteToggle::Start() {
    _colourBlind->SetIsOnWithoutNotify(_paletteManager->IsColourBlind());
    // The look of the switch follows its state; the palette is already in use since start-up.
    _colourBlind->onValueChanged.Invoke(_colourBlind->IsOn());
}
