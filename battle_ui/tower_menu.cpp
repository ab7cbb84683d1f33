// Tower menu: selection by the tiles' events, the two layouts, and building, selling and downgrading.
#include "battle_ui/tower_menu.h"

#include "battle/battle_manager.h"
#include "battle/units_container.h"
#include "battle_ui/tower_button.h"
#include "core/event_manager.h"
#include "progression/lab_updates_manager.h"
#include "towers/tile_events.h"
#include "towers/tile_tower.h"
#include "towers/tower_controller.h"
#include "towers/tower_groups_database.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/di/instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <stdexcept>

void TowerMenu::Configure(const Settings& settings) {
    if (!settings.TowerButtonTemplate.IsValid() || !settings.Wrapper || !settings.TowerButtons ||
        !settings.StatsPanel || !settings.Sell || !settings.Downgrade || !settings.SellPrice ||
        !settings.DowngradePrice || !settings.Close || !settings.CloseLayer) {
        throw std::invalid_argument("TowerMenu on \"" + GetGameObject().Name() +
                                    "\": every part of the menu is needed");
    }
    _towerButtonTemplate = settings.TowerButtonTemplate;
    _wrapper = settings.Wrapper;
    _towerButtons = settings.TowerButtons;
    _statsPanel = settings.StatsPanel;
    _sell = settings.Sell;
    _downgrade = settings.Downgrade;
    _sellPrice = settings.SellPrice;
    _downgradePrice = settings.DowngradePrice;
    _close = settings.Close;
    _closeLayer = settings.CloseLayer;
}

void TowerMenu::Inject(const Container& container) {
    _tutorialManager = &container.Resolve<TutorialManager>();
    // Until content binds the tower groups the menu offers nothing to build.
    static const TowerGroupsDatabase noTowers;
    const TowerGroupsDatabase* towers = container.TryResolve<TowerGroupsDatabase>();
    _towerGroupsDatabase = towers ? towers : &noTowers;
    _labUpdatesManager = &container.Resolve<LabUpdatesManager>();
    _unitsContainer = &container.Resolve<UnitsContainer>();
    _battleManager = &container.Resolve<BattleManager>();
    _container = &container;
}

void TowerMenu::Awake() {
    if (!_wrapper) {
        throw std::logic_error("TowerMenu on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its parts");
    }
    _close->onClick.AddListener([this] { HideMenu(); });
    _closeLayer->onClick.AddListener([this] { HideMenu(); });
    _sell->onClick.AddListener([this] { SellTower(); });
    _downgrade->onClick.AddListener([this] { DowngradeTower(); });
}

// Every tile and the menu itself start unselected.
void TowerMenu::Start() {
    EventManager::Send(TileSelectedEvent(nullptr));
}

void TowerMenu::OnEnable() {
    EventManager::Attach<TileSelectedEvent>(this, &TowerMenu::OnTileSelect);
    EventManager::Attach<TileChangeEvent>(this, &TowerMenu::OnTileChanged);
    PointerRaycasters::Register(*this);
}

void TowerMenu::OnDisable() {
    EventManager::Detach<TileSelectedEvent>(this, &TowerMenu::OnTileSelect);
    EventManager::Detach<TileChangeEvent>(this, &TowerMenu::OnTileChanged);
    PointerRaycasters::Unregister(*this);
}

void TowerMenu::OnTilePointer(bool isPointDown) {
    _closeLayerRaycastTarget = !isPointDown;
}

void TowerMenu::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    if (!_closeLayerRaycastTarget || !_wrapper->ActiveSelf() || !_closeLayer->IsActiveAndEnabled()) {
        return;
    }
    RaycastResult result;
    result.Object = &_closeLayer->GetGameObject();
    result.ScreenPosition = screenPoint;
    result.Raycaster = this;
    results.push_back(result);
}

void TowerMenu::SetTowerToTile(const TowerParameters& parameters) {
    ::TileTower* tile = TileTower();
    if (!tile) {
        throw std::logic_error(
            fmt::format("TowerMenu::SetTowerToTile: no tile is selected to place '{}' on", parameters.Id));
    }
    tile->SetTower(&_unitsContainer->CreateTower(parameters.HashCode, tile, tile->TowerContainer(), 0.0f));
}

void TowerMenu::SetTileTower(::TileTower* tile) {
    if (!_tileTowerTemp || _tileTowerTemp.Get() != tile) {
        _tileTowerTemp = tile;
        SetTowerButtons();
    }
}

void TowerMenu::OnTileSelect(const TileSelectedEvent& evt) {
    SetTileTower(evt.Tile());
}

void TowerMenu::OnTileChanged(const TileChangeEvent& evt) {
    SetTowerButtons();
    _battleManager->AddTowerToAnalyticData(evt.Tile());
}

void TowerMenu::HideMenu() {
    EventManager::Send(TileSelectedEvent(nullptr));
    _tutorialManager->NextStep(&_tutorialManager->HideTowerMenuSteps());
}

void TowerMenu::SellTower() {
    ::TileTower* tile = TileTower();
    if (!tile || !tile->Tower()) {
        return;
    }
    _battleManager->OnTowerSell(tile->Tower()->Parameters());
    tile->SetTower(nullptr);
}

void TowerMenu::DowngradeTower() {
    ::TileTower* tile = TileTower();
    if (!tile || !tile->Tower()) {
        return;
    }
    const TowerParameters& parameters = tile->Tower()->Parameters();
    const TowerParameters* previous = _towerGroupsDatabase->GetPrevTower(parameters.HashCode);
    if (!previous) {
        return;
    }
    _battleManager->OnTowerDowngrade(parameters);
    tile->SetTower(&_unitsContainer->CreateTower(previous->HashCode, tile, tile->TowerContainer(), 0.0f));
}

void TowerMenu::SetTowerButtons() {
    for (const ::Transform* child : _towerButtons->Children()) {
        child->GetGameObject().SetActive(false);
    }
    ::TileTower* tile = TileTower();
    if (!tile) {
        _wrapper->SetActive(false);
        return;
    }
    _wrapper->SetActive(true);
    const TowerController* tower = tile->Tower();
    if (!tower) {
        for (const TowerGroupDatabase& group : _towerGroupsDatabase->Groups) {
            const TowerParameters& first = *group.Towers.front();
            if (_labUpdatesManager->IsTowerUnlocked(first)) {
                SetTowerButton(first, false);
            }
        }
        _statsPanel->SetActive(false);
    } else {
        const TowerParameters& parameters = tower->Parameters();
        _statsPanel->SetActive(true);
        // Read at once: the lab reuses the list on its next call.
        const std::vector<const TowerParameters*>& next =
            _labUpdatesManager->GetNextUnlockedTowers(parameters);
        if (next.empty()) {
            SetTowerButton(parameters, true);
        } else {
            for (const TowerParameters* upgrade : next) {
                SetTowerButton(*upgrade, false);
            }
        }
        _sellPrice->SetText(fmt::format("+{}", parameters.SellPrice));
        _downgradePrice->SetText(fmt::format("+{}", parameters.DowngradePrice));
    }
    _sell->GetGameObject().SetActive(tower != nullptr);
    _downgrade->GetGameObject().SetActive(tower != nullptr &&
                                          _towerGroupsDatabase->GetPrevTower(tower->Parameters().HashCode));
}

void TowerMenu::SetTowerButton(const TowerParameters& parameters, bool isMax) {
    TowerButton* button = nullptr;
    for (TowerButton* pooled : _towers) {
        if (!pooled->GetGameObject().ActiveSelf()) {
            button = pooled;
            break;
        }
    }
    if (!button) {
        GameObject& copy = Instantiator(*_container).Instantiate(_towerButtonTemplate, _towerButtons, false);
        button = copy.GetComponent<TowerButton>();
        if (!button) {
            throw std::logic_error("TowerMenu: button template \"" + _towerButtonTemplate.Name +
                                   "\" has no TowerButton");
        }
        _towers.push_back(button);
    }
    button->Set(parameters, isMax);
}
