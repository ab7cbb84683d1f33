// One button of the tower menu: a tower to build or upgrade into (or the end of a chain), with its price
// coloured by whether battle money covers it.
#pragma once

#include "core/localization_terms.h"

#include "towers/tower_parameters.h"

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/object_ref.h"

#include <string>

class AudioManager;
class BattleManager;
class Button;
class ChangeBattleMoneyEvent;
class GooglePlayManager;
class InterfacePanel;
class Localization;
class Text;
class TutorialManager;
class TutorPointActivator;
class UpdateIco;

class TowerButton : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        ::Button* Button = nullptr;
        ::UpdateIco* UpdateIco = nullptr; // the tower's picture, chain level and target kinds
        Text* Price = nullptr;
        Text* Name = nullptr; // the tower's name; may be none
        Color WarningColor{1.0f, 0.2f, 0.2f, 1.0f};
        std::string MaxText{Terms::TowerMenuMax}; // the term shown instead of a price at the end of a chain
        std::string ErrorSound;                   // audio event path of a refused press
        // The tutorial's pointer anchor on the button's own object; may be none.
        ::TutorPointActivator* TutorPointActivator = nullptr;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    void Set(const TowerParameters& parameters, bool isMax);

    const TowerParameters& Parameters() const { return _parameters; }
    bool IsMax() const { return _isMax; }
    const Text& PriceText() const { return *_price; }
    const Color& WarningColor() const { return _warningColor; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void OnMoneyChange();
    // At the step of a tower button rule for this button's tower: moves the tutorial on and points here.
    void TryTutorial();

    BattleManager* _battleManager = nullptr;
    InterfacePanel* _interfacePanel = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    AudioManager* _audioManager = nullptr;
    GooglePlayManager* _googlePlayManager = nullptr;

    ObjectRef<::Button> _button;
    ObjectRef<::UpdateIco> _updateIco;
    ObjectRef<Text> _price;
    ObjectRef<Text> _name;
    Color _warningColor;
    std::string _maxText;
    const Localization* _localization = nullptr;
    std::string _errorSound;
    ObjectRef<::TutorPointActivator> _tutorPointActivator;

    TowerParameters _parameters;
    bool _isMax = false;
    // Transparent black until the first Set takes the label's editor colour.
    Color _normalColor{0.0f, 0.0f, 0.0f, 0.0f};
};
