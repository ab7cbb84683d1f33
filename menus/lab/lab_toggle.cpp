// LabToggle: open or closed by the player's level; a closed one says which level it needs when tapped.
#include "menus/lab/lab_toggle.h"

#include "menus/lab/new_update_sign.h"
#include "menus/toggle_switch.h"
#include "progression/player_manager.h"
#include "progression/update_database_settings.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle_group.h"

#include <stdexcept>

// Ties a group's toggle to its page and opens or closes it by the player's level. Configure and
// Inject come first, then Init, which stores the group, paints the state, hooks the listeners and
// hands the group to the new-upgrade mark. After that the page follows the toggle by itself, but a
// change of level shows only when UpdateLabToggle is called.
void LabToggle::Configure(const Settings& settings) {
    if (!settings.Toggle || !settings.Ico || !settings.MinLevelText || !settings.NewUpdateSign) {
        throw std::invalid_argument("LabToggle on \"" + GetGameObject().Name() +
                                    "\": the switch, picture, level text and new-upgrade mark are needed");
    }
    _toggle = settings.Toggle;
    _ico = settings.Ico;
    _minLevelText = settings.MinLevelText;
    _newUpdateSign = settings.NewUpdateSign;
}

void LabToggle::Inject(const Container& container) {
    _playerManager = &container.Resolve<PlayerManager>();
}

void LabToggle::Init(ToggleGroup& group, const UpdateDatabaseSettings& update, GameObject& lab) {
    if (!_toggle) {
        throw std::logic_error("LabToggle::Init on \"" + GetGameObject().Name() + "\" before Configure");
    }
    _update = &update;
    _lab = &lab;
    _sprite = update.Sprite;
    ToggleSwitch& toggle = *_toggle;
    toggle.SetGroup(&group);
    UpdateLabToggle();
    // The listener added below hears only later changes, so the page's starting state is copied
    // from the toggle by hand.
    lab.SetActive(toggle.IsOn());
    toggle.onValueChanged.AddListener([this](bool isOn) {
        // The page is a separate object and may be gone by the time the toggle changes, so the
        // reference is checked on each call.
        if (GameObject* page = _lab.Get()) {
            page->SetActive(isOn);
        }
    });
    toggle.onClickDeselect.AddListener([this] {
        // The level is asked at the moment of the tap, so a group opened since Init gives no
        // refusal.
        if (_update && !IsOpen()) {
            _playerManager->NoEnoughLevelEvent(_update->MinLevel);
        }
    });
    _newUpdateSign->SetGroup(&update);
}

bool LabToggle::IsOpen() const {
    // Without a group the toggle counts as closed, which also lets UpdateLabToggle run before Init
    // has set one.
    return _update && _playerManager->IsEnoughLevel(_update->MinLevel);
}

void LabToggle::UpdateLabToggle() {
    const bool isOpen = IsOpen();
    _toggle->SetActive(isOpen);
    _ico->GetGameObject().SetActive(isOpen);
    if (isOpen) {
        _ico->SetSprite(_sprite);
    }
    // Picture and level text are never shown together: for a group with MinLevel 4, a player at
    // level 3 sees "4" and one at level 4 sees the picture.
    _minLevelText->GetGameObject().SetActive(!isOpen);
    if (_update) {
        _minLevelText->SetText(std::to_string(_update->MinLevel));
    }
}
