// Build tile: its tower, the tap that selects it, and its move control's lock and unlock.
#include "towers/tile_tower.h"

#include "battle/units_container.h"
#include "battle_ui/interface_panel.h"
#include "battle_ui/tower_menu.h"
#include "core/event_manager.h"
#include "services/audio_manager.h"
#include "towers/arrow_tile_ui.h"
#include "towers/ray_update_effect.h"
#include "towers/tile_events.h"
#include "towers/tile_tower_handling.h"
#include "towers/tower_controller.h"
#include "towers/tower_events.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/event_system.h"

#include <stdexcept>
#include <vector>

void TileTower::Configure(const Settings& settings) {
    if (!settings.Ico || !settings.TowerContainer) {
        throw std::invalid_argument("TileTower on \"" + GetGameObject().Name() +
                                    "\": the icon and the tower container are both needed");
    }
    _ico = settings.Ico;
    _towerContainer = settings.TowerContainer;
    _preBuildTower = settings.PreBuildTower;
    _tileTowerHandling = settings.TileTowerHandling;
    _clickSound = settings.ClickSound;
    _arrowTileUI = settings.ArrowTileUI;
    _rayUpdateEffect = settings.RayUpdateEffect;
}

void TileTower::Inject(const Container& container) {
    _unitsContainer = &container.Resolve<UnitsContainer>();
    _interfacePanel = &container.Resolve<InterfacePanel>();
    _tutorialManager = &container.Resolve<TutorialManager>();
    _audioManager = &container.Resolve<AudioManager>();
}

// The position is taken once: a moving tile is still found in a saved layout by where it started.
void TileTower::Awake() {
    if (!_ico) {
        throw std::logic_error("TileTower on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its parts");
    }
    const Vector3 position = GetTransform().LocalPosition();
    _tileData = TileData{position.x, position.y, false};
}

void TileTower::OnEnable() {
    EventManager::Attach<TileSelectedEvent>(this, &TileTower::OnTileSelected);
    EventManager::Attach<TileChangeEvent>(this, &TileTower::OnTileChanged);
}

void TileTower::OnDisable() {
    EventManager::Detach<TileSelectedEvent>(this, &TileTower::OnTileSelected);
    EventManager::Detach<TileChangeEvent>(this, &TileTower::OnTileChanged);
}

void TileTower::OnTileSelected(const TileSelectedEvent& evt) {
    ShowArrow(evt.Tile());
}

void TileTower::OnTileChanged(const TileChangeEvent& evt) {
    ShowArrow(&evt.Tile());
}

// Every tile hears the event and comes to the same answer; only the event's tile places the arrow.
void TileTower::ShowArrow(TileTower* tile) {
    if (!_arrowTileUI) {
        return;
    }
    const bool show = tile != nullptr && tile->Tower() == nullptr;
    _arrowTileUI->GetGameObject().SetActive(show);
    if (show && tile == this) {
        _arrowTileUI->Set(*this);
    }
}

// A pre-built tower is the tile's own, as a built one is: the menu offers its upgrades, never a second tower.
void TileTower::Start() {
    if (_tileTowerHandling) {
        _tileTowerHandling->Set(*this);
    }
    if (_preBuildTower != 0) {
        SetTower(&_unitsContainer->CreateTower(_preBuildTower, this, *_towerContainer, 0.0f));
    }
}

bool TileTower::IsIcoShown() const {
    return _ico->ActiveSelf();
}

// Setting the tower it already has keeps it: sending it back to the pool would leave the tile holding an
// idle tower.
void TileTower::SetTower(TowerController* tower) {
    if (_towerTemp && _towerTemp != tower) {
        _towerTemp->GetGameObject().SetActive(false);
    }
    SetTowerValue(tower);
}

void TileTower::SetTower(TowerController* tower, bool isMove) {
    SetTower(tower);
    if (_tileTowerHandling) {
        _tileTowerHandling->Set(*this, isMove);
    }
}

void TileTower::SetTowerValue(TowerController* tower) {
    if (tower == _towerTemp) {
        return;
    }
    _towerTemp = tower;
    _ico->SetActive(_towerTemp == nullptr);
    if (_towerTemp) {
        if (RayUpdateEffect* ray = _rayUpdateEffect.Get()) {
            ray->Set(GetTransform().LocalPosition().XY());
        }
    }
    EventManager::Send(TileChangeEvent(*this));
}

// Coming to rest links the tower with the towers around where it now stands.
void TileTower::ActiveHandling() {
    if (_tileTowerHandling) {
        _tileTowerHandling->ActiveState();
    }
    if (_towerTemp) {
        EventManager::Send(TowerAuraEnableEvent(*_towerTemp));
    }
}

// A travelling tower takes part in no aura.
void TileTower::LockHandling() {
    if (_tileTowerHandling) {
        _tileTowerHandling->LockState();
    }
    if (_towerTemp) {
        EventManager::Send(TowerAuraDisableEvent(*_towerTemp));
    }
}

const TileData& TileTower::GetTileDataWithMove() {
    _tileData.IsMove = _tileTowerHandling && _tileTowerHandling->IsMove();
    return _tileData;
}

// The menu's close layer must not take the press of a tile lying under it.
void TileTower::OnPointerDown(PointerEventData&) {
    _interfacePanel->TowerMenu().OnTilePointer(true);
}

// Restored on every release, a drag off the tile included, so the close layer never stays off.
void TileTower::OnPointerUp(PointerEventData&) {
    _interfacePanel->TowerMenu().OnTilePointer(false);
}

void TileTower::OnPointerClick(PointerEventData& eventData) {
    if (IsPointerOverUIObject(eventData) || _tutorialManager->IsLockByTutorial(GetGameObject(), false) ||
        _tutorialManager->IsCurrentStepAt(_tutorialManager->LockTilesSteps())) {
        return;
    }
    EventManager::Send(TileSelectedEvent(this));
    _audioManager->PlayOneShot(_clickSound);
}

bool TileTower::IsPointerOverUIObject(const PointerEventData& eventData) const {
    const EventSystem* events = EventSystem::Current();
    if (!events) {
        return false;
    }
    std::vector<RaycastResult> results;
    events->RaycastAll(eventData.Position, results);
    return !results.empty();
}
