// The tips widget: shows one tip of those the player can use by now, chosen at random on the loading picture,
// or the first with a next button on the encyclopedia's tips page.
#pragma once

#include "battle_ui/tips.h"

#include "platform/engine/component.h"
#include "platform/engine/math/random.h"
#include "platform/engine/object_ref.h"

#include <vector>

class Button;
class GameObject;
class LabUpdatesManager;
class Localization;
class PlayerManager;
class Text;

class TipsController : public Component {
public:
    // Editor values; set before the object wakes. The pictures are the children of the image container,
    // named after the rules' images.
    struct Settings {
        std::vector<TipRule> Tips; // the catalogue in display order
        ::Text* Text = nullptr;
        GameObject* ImageContainer = nullptr;
        ::Button* Button = nullptr; // next tip; its parent holds the navigation
    };
    // Once, before or after the object wakes. Throws std::invalid_argument for a missing text, image
    // container or button.
    void Configure(Settings settings);
    void Inject(const Container& container) override;

    // Builds the allowed list and returns its size; callers show the widget only above 0.
    int Init();
    // A random allowed tip, without navigation. Only after Init returned more than 0.
    void SetRandom();
    void SetFirst();

    const TipRule& Tip() const { return _tip; }
    const std::vector<TipRule>& TipsActive() const { return _tipsActive; }

protected:
    void Awake() override;

private:
    void Set(const TipRule& rule);
    void CreateTipList();
    void OnNext();

    PlayerManager* _playerManager = nullptr;
    LabUpdatesManager* _labUpdatesManager = nullptr;
    const Localization* _localization = nullptr;

    std::vector<TipRule> _tips;
    ObjectRef<::Text> _text;
    ObjectRef<GameObject> _imageContainer;
    ObjectRef<::Button> _button;
    std::vector<GameObject*> _images;
    TipRule _tip;
    std::vector<TipRule> _tipsActive;
    // Tips draw from a generator of their own: the battle's seeded sequence must not depend on how many
    // loading pictures came before it.
    Random _random{0};
};
