// The lab tab of the main menu: a toggle per upgrade group, each group's page of upgrade cards, and the buy
// button acting on the card in the centre.
#pragma once

#include "menus/sub_menu.h"

#include "platform/engine/object_ref.h"
#include "platform/engine/template.h"

#include <vector>

class LabBuyButton;
class LabToggle;
class SubLabController;
class ToggleGroup;
class Transform;
class TutorialManager;
class UpdatesDatabaseSettings;

class LabSubMenu : public SubMenu {
public:
    // Editor values; set before the object wakes.
    struct LabSettings {
        Template LabToggleTemplate; // its root carries a LabToggle
        Template SubLabTemplate;    // its root carries a SubLabController
        Template UpdateTemplate;    // its root carries an UpdateLabButton
        ToggleGroup* TogglesContainer = nullptr;
        Transform* SubLabsContainer = nullptr;
        LabBuyButton* BuyButton = nullptr;
    };
    // Throws std::invalid_argument for a missing template or part.
    void Configure(const SubMenu::Settings& tab, const LabSettings& settings);
    void Inject(const Container& container) override;

    // Builds the group toggles and the cards; called once when the main menu starts (later calls change
    // nothing).
    void Init();
    // Refreshes every toggle and card (the player's level or the bought upgrades changed).
    void UpdateLab();

    LabBuyButton& BuyButton() const { return *_buyButton.Get(); }
    const std::vector<LabToggle*>& Toggles() const { return _toggles; }
    const std::vector<SubLabController*>& SubLabs() const { return _subLabs; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SwitchMainToggleOn();
    void OnLabUpdateDelByCheat();

    const Container* _container = nullptr;
    const UpdatesDatabaseSettings* _updatesDatabase = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    LabSettings _settings;
    ObjectRef<ToggleGroup> _togglesContainer;
    Transform* _subLabsContainer = nullptr; // a child of this tab, alive as long as it is
    ObjectRef<LabBuyButton> _buyButton;
    std::vector<LabToggle*> _toggles;
    std::vector<SubLabController*> _subLabs;
    LabToggle* _mainToggle = nullptr;
    bool _started = false;
    bool _initialized = false;
};
