// One group toggle of the lab: the group's picture while the player's level opens the group, the level it
// opens at otherwise; switching it on shows the group's page. It carries the group's new-upgrade mark.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <string>

class GameObject;
class Image;
class NewUpdateSign;
class PlayerManager;
class Text;
class ToggleGroup;
class ToggleSwitch;
struct UpdateDatabaseSettings;

class LabToggle : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        ToggleSwitch* Toggle = nullptr;
        Image* Ico = nullptr;
        Text* MinLevelText = nullptr;
        ::NewUpdateSign* NewUpdateSign = nullptr;
    };
    // Throws std::invalid_argument for a missing widget.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // Joins the toggle group and switches the group's page with the toggle.
    void Init(ToggleGroup& group, const UpdateDatabaseSettings& update, GameObject& lab);
    void UpdateLabToggle();

    ToggleSwitch& Toggle() const { return *_toggle.Get(); }
    const UpdateDatabaseSettings* Group() const { return _update; }
    bool IsOpen() const;

private:
    PlayerManager* _playerManager = nullptr;
    ObjectRef<ToggleSwitch> _toggle;
    ObjectRef<Image> _ico;
    ObjectRef<Text> _minLevelText;
    ObjectRef<NewUpdateSign> _newUpdateSign;
    const UpdateDatabaseSettings* _update = nullptr;
    ObjectRef<GameObject> _lab;
    std::string _sprite;
};
