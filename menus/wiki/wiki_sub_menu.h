// The encyclopedia tab of the main menu: the tips page and the page of enemy kinds met and not yet met,
// chosen by two switches.
#pragma once

#include "menus/sub_menu.h"

#include "platform/engine/object_ref.h"
#include "platform/engine/template.h"

class EnemiesDatabaseSettings;
class PlayerManager;
class SubWikiController;
class TipsController;
class ToggleSwitch;

class WikiSubMenu : public SubMenu {
public:
    // Editor values; set before the object wakes.
    struct WikiSettings {
        ::TipsController* TipsController = nullptr;
        Template UnitInfoTemplate; // its root carries a UnitInfoButton
        SubWikiController* SubWikiEnemies = nullptr;
        ToggleSwitch* ToggleTip = nullptr;
        ToggleSwitch* ToggleEnemies = nullptr;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const SubMenu::Settings& tab, const WikiSettings& settings);
    void Inject(const Container& container) override;

    // Builds both pages; called once when the main menu starts (later calls change nothing).
    void Init();

    ToggleSwitch& ToggleTip() const { return *_toggleTip.Get(); }
    ToggleSwitch& ToggleEnemies() const { return *_toggleEnemies.Get(); }

private:
    const Container* _container = nullptr;
    const PlayerManager* _playerManager = nullptr;
    const EnemiesDatabaseSettings* _enemiesDatabase = nullptr;
    ObjectRef<::TipsController> _tipsController;
    Template _unitInfoTemplate;
    ObjectRef<SubWikiController> _subWikiEnemies;
    ObjectRef<ToggleSwitch> _toggleTip;
    ObjectRef<ToggleSwitch> _toggleEnemies;
    bool _initialized = false;
};
