// One icon of the next-wave panel: the enemy's picture and how many of it come. It slides into its slot
// when shown and back to the waiting place when cleared.
#pragma once

#include "battle_ui/enemy_ico_parameters.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/tween/tween.h"

class Button;
class Image;
class InterfacePanel;
class PlayerManager;
class RectTransform;
class Text;

class UnitNextIco : public Component {
public:
    // Editor values of the icon template; set before the object wakes.
    struct Settings {
        ::Image* Image = nullptr;
        ::Text* Text = nullptr;
        float TimeToMove = 0.3f;
        ::Button* Button = nullptr; // a tap shows the enemy's statistics; may be none
    };
    // Throws std::invalid_argument for a missing image or count text.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // Shows the entry and slides to the middle of the icon's current parent; the kind counts as met from now.
    UnitNextIco& Set(const EnemyIcoParameters& entry);
    // Slides to the middle of the current parent, then deactivates.
    void Clear();

    const EnemyKind* Enemy() const { return _enemy; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void MoveToCentre(bool deactivateAfter);

    PlayerManager* _playerManager = nullptr;
    InterfacePanel* _interfacePanel = nullptr;
    ObjectRef<::Image> _image;
    ObjectRef<::Button> _button;
    ObjectRef<::Text> _text;
    float _timeToMove = 0.3f;
    const EnemyKind* _enemy = nullptr;
    Tween _moveTween;
};
