// LabSubMenu: building and refreshing the lab tab.
#include "menus/lab/lab_sub_menu.h"

#include "core/instantiator_extensions.h"
#include "menus/lab/lab_buy_button.h"
#include "menus/lab/lab_toggle.h"
#include "menus/lab/sub_lab_controller.h"
#include "menus/lab/update_lab_button.h"
#include "menus/toggle_switch.h"
#include "progression/lab_updates_events.h"
#include "progression/update_data.h"
#include "progression/updates_database_settings.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/di/instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/snapping_scroll_list.h"
#include "platform/ui/toggle_group.h"

#include <stdexcept>

// Builds the lab tab from the upgrade database: a toggle and a page for each group, and a card for
// each enabled upgrade. Configure and Inject must precede Init, which creates the objects from the
// templates and keeps pointers to the toggles and pages so that UpdateLab can refresh them. Init
// and Start may come in either order, and whichever is second switches the main group on. While
// enabled, the tab also moves the tutorial along and answers the cheat that removes an upgrade.
void LabSubMenu::Configure(const SubMenu::Settings& tab, const LabSettings& settings) {
    if (!settings.LabToggleTemplate.IsValid() || !settings.SubLabTemplate.IsValid() ||
        !settings.UpdateTemplate.IsValid() || !settings.TogglesContainer || !settings.SubLabsContainer ||
        !settings.BuyButton) {
        throw std::invalid_argument("LabSubMenu on \"" + GetGameObject().Name() +
                                    "\": the three templates, both containers and the buy button are needed");
    }
    SubMenu::Configure(tab);
    _settings = settings;
    _togglesContainer = settings.TogglesContainer;
    _subLabsContainer = settings.SubLabsContainer;
    _buyButton = settings.BuyButton;
}

void LabSubMenu::Inject(const Container& container) {
    SubMenu::Inject(container);
    _container = &container;
    _updatesDatabase = &container.Resolve<UpdatesDatabaseSettings>();
    _tutorialManager = container.TryResolve<TutorialManager>();
}

void LabSubMenu::Init() {
    if (!_container || !_togglesContainer) {
        throw std::logic_error("LabSubMenu::Init on \"" + GetGameObject().Name() +
                               "\" before it was configured and injected");
    }
    if (_initialized) {
        return; // built once; a second call would stack a second set of toggles and cards
    }
    // Set before the building begins, so a call that arrives midway, or after an exception, does
    // not build again.
    _initialized = true;
    const Instantiator instantiator(*_container);
    ToggleGroup& toggles = *_togglesContainer;
    for (const UpdateDatabaseSettings& group : _updatesDatabase->Updates) {
        LabToggle& toggle = InstantiatorExtensions::Instantiate<LabToggle>(
            instantiator, _settings.LabToggleTemplate, toggles.GetTransform());
        SubLabController& page = InstantiatorExtensions::Instantiate<SubLabController>(
            instantiator, _settings.SubLabTemplate, *_subLabsContainer);
        page.SetBuyButton(*_buyButton);
        // The toggle receives the page's object so that it can show and hide the page itself;
        // nothing in this class switches pages directly.
        toggle.Init(toggles, group, page.GetGameObject());
        // Cards go in from the group's last upgrade to its first, so the list reads backwards.
        RectTransform* content = page.Scroll().Content();
        for (auto update = group.Updates.rbegin(); update != group.Updates.rend(); ++update) {
            // Disabled upgrades get no card and leave no gap: for A, B and C with B disabled, the
            // content receives C and then A.
            if (!(*update)->Setting.IsEnable) {
                continue;
            }
            UpdateLabButton& card = InstantiatorExtensions::Instantiate<UpdateLabButton>(
                instantiator, _settings.UpdateTemplate, content->GetTransform());
            card.Set(page, **update);
        }
        // If several groups are marked as main, the last one wins; if none is, SwitchMainToggleOn
        // does nothing.
        if (group.IsMainGroup) {
            _mainToggle = &toggle;
        }
        _toggles.push_back(&toggle);
        _subLabs.push_back(&page);
    }
    // Start has already run and found no main toggle, so the switch is made up for here. When Init
    // comes first, Start does it.
    if (_started) {
        SwitchMainToggleOn();
    }
}

void LabSubMenu::SwitchMainToggleOn() {
    if (_mainToggle) {
        // The group's page follows through the value listener that LabToggle::Init added, so this
        // must come after that Init.
        _mainToggle->Toggle().SetIsOn(true);
    }
}

void LabSubMenu::Start() {
    _started = true;
    SwitchMainToggleOn();
}

void LabSubMenu::OnEnable() {
    SubMenu::OnEnable();
    EventManager::Attach<LabUpdateDelByCheatEvent>(this, &LabSubMenu::OnLabUpdateDelByCheat);
    // NextStep both tries to advance the tutorial and tells whether to point at the button, so it
    // is called only when there is a button to point at.
    if (_tutorialManager && _buyButton && _tutorialManager->NextStep(&_tutorialManager->ShowLabMenuSteps())) {
        _buyButton->ShowTutorPoint();
    }
}

void LabSubMenu::OnDisable() {
    EventManager::Detach<LabUpdateDelByCheatEvent>(this, &LabSubMenu::OnLabUpdateDelByCheat);
}

// The cheat event is taken without saying which upgrade is meant. It is turned into a
// LabUpdateDelEvent for the upgrade the buy button currently acts on, and dropped if none has been
// chosen.
void LabSubMenu::OnLabUpdateDelByCheat() {
    if (const UpdateData* current = _buyButton ? _buyButton->UpdateDataCurrent() : nullptr) {
        EventManager::Send(LabUpdateDelEvent(*current));
    }
}

// Works on the lists Init filled, so before Init it does nothing.
void LabSubMenu::UpdateLab() {
    for (LabToggle* toggle : _toggles) {
        toggle->UpdateLabToggle();
    }
    for (SubLabController* page : _subLabs) {
        page->UpdateLabButtons();
    }
}
