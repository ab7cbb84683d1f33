// One build tile of the battle field: a spot the player taps to open the tower menu, holding at most one
// tower, and telling the battle when that tower changes.
#pragma once

#include "towers/tile_data.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/event_handlers.h"

#include <cstdint>
#include <string>

class ArrowTileUI;
class AudioManager;
class GameObject;
class InterfacePanel;
class RayUpdateEffect;
class TileChangeEvent;
class TileSelectedEvent;
class TileTowerHandling;
class TowerController;
class Transform;
class TutorialManager;
class UnitsContainer;

class TileTower : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        GameObject* Ico = nullptr;             // shown only while the tile is empty
        ::Transform* TowerContainer = nullptr; // the tower is placed under it
        std::int32_t PreBuildTower = 0;        // hash code of a tower standing here from the start; 0 none
        ::TileTowerHandling* TileTowerHandling = nullptr; // the move control of a moving tile
        std::string ClickSound;                           // audio event path
        ::ArrowTileUI* ArrowTileUI = nullptr;             // shared by the field's tiles
        ::RayUpdateEffect* RayUpdateEffect = nullptr;     // shared too; played as the tile gets a tower
    };
    // Throws std::invalid_argument without an icon or a tower container.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    ::Transform& Transform() const { return GetTransform(); }
    TowerController* Tower() const { return _towerTemp; }
    ::Transform& TowerContainer() const { return *_towerContainer; }
    const TileData& Data() const { return _tileData; }
    ::TileTowerHandling* TileTowerHandling() const { return _tileTowerHandling.Get(); }
    bool IsIcoShown() const;

    // The tile's previous tower goes back to its pool.
    void SetTower(TowerController* tower);
    // As a saved layout restores it, with the move control's state.
    void SetTower(TowerController* tower, bool isMove);

    // Called by the tile's movement as it comes to rest and as it sets off.
    void ActiveHandling();
    void LockHandling();

    const TileData& GetTileDataWithMove();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void SetTowerValue(TowerController* tower);
    bool IsPointerOverUIObject(const PointerEventData& eventData) const;
    void OnTileSelected(const TileSelectedEvent& evt);
    void OnTileChanged(const TileChangeEvent& evt);
    void ShowArrow(TileTower* tile);

    UnitsContainer* _unitsContainer = nullptr;
    InterfacePanel* _interfacePanel = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    AudioManager* _audioManager = nullptr;

    ObjectRef<GameObject> _ico;
    ::Transform* _towerContainer = nullptr;
    std::int32_t _preBuildTower = 0;
    ObjectRef<::TileTowerHandling> _tileTowerHandling;
    std::string _clickSound;
    ::ArrowTileUI* _arrowTileUI = nullptr;
    ObjectRef<::RayUpdateEffect> _rayUpdateEffect;

    TowerController* _towerTemp = nullptr;
    TileData _tileData;
};
