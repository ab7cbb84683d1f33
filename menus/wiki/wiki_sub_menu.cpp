// WikiSubMenu: the tips from the first allowed one, then the enemies list: the kinds not met yet as locked
// panels, then the met kinds from the latest met to the first.
#include "menus/wiki/wiki_sub_menu.h"

#include "battle/enemies_database_settings.h"
#include "battle_ui/tips_controller.h"
#include "core/instantiator_extensions.h"
#include "menus/toggle_switch.h"
#include "menus/wiki/sub_wiki_controller.h"
#include "menus/wiki/unit_info_button.h"
#include "progression/player_manager.h"

#include "platform/di/container.h"
#include "platform/di/instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/snapping_scroll_list.h"

#include <stdexcept>

void WikiSubMenu::Configure(const SubMenu::Settings& tab, const WikiSettings& settings) {
    if (!settings.TipsController || !settings.UnitInfoTemplate.IsValid() || !settings.SubWikiEnemies ||
        !settings.ToggleTip || !settings.ToggleEnemies) {
        throw std::invalid_argument("WikiSubMenu on \"" + GetGameObject().Name() +
                                    "\": the tips, the panel template, the enemies list and both switches "
                                    "are needed");
    }
    SubMenu::Configure(tab);
    _tipsController = settings.TipsController;
    _unitInfoTemplate = settings.UnitInfoTemplate;
    _subWikiEnemies = settings.SubWikiEnemies;
    _toggleTip = settings.ToggleTip;
    _toggleEnemies = settings.ToggleEnemies;
}

void WikiSubMenu::Inject(const Container& container) {
    SubMenu::Inject(container);
    _container = &container;
    _playerManager = &container.Resolve<PlayerManager>();
    _enemiesDatabase = &container.Resolve<EnemiesDatabaseSettings>();
}

void WikiSubMenu::Init() {
    if (!_container || !_tipsController) {
        throw std::logic_error("WikiSubMenu::Init on \"" + GetGameObject().Name() +
                               "\" before it was configured and injected");
    }
    if (_initialized) {
        return; // built once; a second call would add a second set of panels
    }
    _initialized = true;
    if (_tipsController->Init() <= 0) {
        // Nothing to read yet: the tab opens on the enemies and the tips cannot be chosen.
        _toggleEnemies->SetIsOn(true);
        _toggleTip->SetActive(false);
    } else {
        _toggleTip->SetIsOn(true);
        _tipsController->SetFirst();
    }

    SubWikiController& enemies = *_subWikiEnemies;
    Transform& content = enemies.Scroll().Content()->GetTransform();
    const Instantiator instantiator(*_container);
    const std::vector<EnemyKind>& kinds = _enemiesDatabase->Enemies;
    const std::vector<int>& found = _playerManager->EnemiesFound();
    const int locked = static_cast<int>(kinds.size()) - static_cast<int>(found.size());
    for (int i = 0; i < locked; ++i) {
        InstantiatorExtensions::Instantiate<UnitInfoButton>(instantiator, _unitInfoTemplate, content)
            .Set(enemies, nullptr);
    }
    // The latest met kind first, so the list, which opens on its last panel, opens on the first met.
    for (auto hash = found.rbegin(); hash != found.rend(); ++hash) {
        const EnemyKind* kind = nullptr;
        for (const EnemyKind& candidate : kinds) {
            if (candidate.Parameters.HashCode == *hash) {
                kind = &candidate;
                break;
            }
        }
        InstantiatorExtensions::Instantiate<UnitInfoButton>(instantiator, _unitInfoTemplate, content)
            .Set(enemies, kind);
    }
}
