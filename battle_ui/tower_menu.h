// The tower menu: opens on the selected build tile with build buttons for an empty tile, or upgrade, sell
// and downgrade for a tile with a tower. Its close layer takes presses that land on nothing else.
#pragma once

#include "core/localization_terms.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/template.h"
#include "platform/ui/pointer_raycaster.h"

#include <climits>
#include <string>
#include <vector>

class Localization;
class BattleManager;
class Button;
class LabUpdatesManager;
class RectTransform;
class StatsPanel;
class Text;
class TileChangeEvent;
class TileSelectedEvent;
class TileTower;
class TowerButton;
class TowerGroupsDatabase;
class Transform;
class TutorialManager;
class UnitsContainer;
struct TowerParameters;

class TowerMenu : public Component, public IPointerRaycaster {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Template TowerButtonTemplate;  // its root carries a TowerButton
        GameObject* Wrapper = nullptr; // active only while a tile is selected
        ::Transform* TowerButtons = nullptr;
        ::StatsPanel* StatsPanel = nullptr;
        Button* Sell = nullptr;
        Button* Downgrade = nullptr;
        Text* SellPrice = nullptr;
        Text* DowngradePrice = nullptr;
        Button* Close = nullptr;
        // Hit through the menu's own world raycast, below everything else on screen and on the field.
        Button* CloseLayer = nullptr;
        // Optional: the panel kept beside the selected tile on screen, and its title (the tower's name, or
        // EmptyTitle over an empty tile).
        RectTransform* Panel = nullptr;
        Text* Title = nullptr;
        std::string EmptyTitle{Terms::TowerMenuBuildTower}; // a term
        float PanelGap = 48.0f;                             // canvas units between the tile and the panel
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // A tile's press must not be taken by the close layer.
    void OnTilePointer(bool isPointDown);
    // Called by the battle flow once it has charged the price.
    void SetTowerToTile(const TowerParameters& parameters);

    ::TileTower* TileTower() const { return _tileTowerTemp.Get(); }
    // Every button ever made, in the order made; the visible ones are active.
    const std::vector<TowerButton*>& Towers() const { return _towers; }
    bool IsCloseLayerRaycastTarget() const { return _closeLayerRaycastTarget; }

    // The close layer, under any point while the menu is open.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) override;
    int RaycastPriority() const override { return INT_MIN; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows the camera: the panel stays beside its tile while the field pans or zooms.
    void LateUpdate() override;

private:
    void SetTileTower(::TileTower* tile);
    void OnTileSelect(const TileSelectedEvent& evt);
    void OnTileChanged(const TileChangeEvent& evt);
    void HideMenu();
    void SellTower();
    void DowngradeTower();
    void SetTowerButtons();
    void SetTowerButton(const TowerParameters& parameters, bool isMax);
    void PlacePanel();

    TutorialManager* _tutorialManager = nullptr;
    const TowerGroupsDatabase* _towerGroupsDatabase = nullptr;
    LabUpdatesManager* _labUpdatesManager = nullptr;
    UnitsContainer* _unitsContainer = nullptr;
    BattleManager* _battleManager = nullptr;
    const Container* _container = nullptr;

    Template _towerButtonTemplate;
    ObjectRef<GameObject> _wrapper;
    ::Transform* _towerButtons = nullptr;
    ObjectRef<::StatsPanel> _statsPanel;
    ObjectRef<Button> _sell;
    ObjectRef<Button> _downgrade;
    ObjectRef<Text> _sellPrice;
    ObjectRef<Text> _downgradePrice;
    ObjectRef<Button> _close;
    ObjectRef<Button> _closeLayer;
    ObjectRef<RectTransform> _panel;
    ObjectRef<Text> _title;
    std::string _emptyTitle;
    const Localization* _localization = nullptr;
    float _panelGap = 24.0f;
    bool _closeLayerRaycastTarget = true;

    ObjectRef<::TileTower> _tileTowerTemp;
    std::vector<TowerButton*> _towers;
};
