// Tower menu: selection by the tiles' events, the two layouts, and building, selling and downgrading.
#include "battle_ui/tower_menu.h"

#include "battle/battle_manager.h"
#include "battle/units_container.h"
#include "battle_ui/tower_button.h"
#include "battle_ui/tower_display_name.h"
#include "core/event_manager.h"
#include "core/localized_text.h"
#include "menus/stats_panel.h"
#include "progression/lab_updates_manager.h"
#include "towers/tile_events.h"
#include "towers/tile_raycaster.h"
#include "towers/tile_tower.h"
#include "towers/tower_controller.h"
#include "towers/tower_groups_database.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/di/instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"

#include <fmt/format.h>

namespace {

// Half a tile's width on screen in field-world units: tiles are unit squares seen 2:1, so a tile spans two
// units across.
constexpr float TileHalfWidth = 1.0f;

// A panel laid out as a column takes the height of what it shows, so an empty tile's menu is shorter.
void FitHeight(RectTransform& panel) {
    const auto* column = panel.GetGameObject().GetComponent<VerticalLayoutGroup>();
    if (!column) {
        return;
    }
    // Padding, the active children's heights and the gaps between them add up: padding 10 and 10,
    // shown children of 100, 60 and 40 and a spacing of 8 give 20 + 200 + 16 = 236.
    float height = static_cast<float>(column->Padding().Top + column->Padding().Bottom);
    int shown = 0;
    for (const ::Transform* child : panel.GetTransform().Children()) {
        const auto* rect = child->GetGameObject().GetComponent<RectTransform>();
        if (rect && child->GetGameObject().ActiveSelf()) {
            height += rect->SizeDelta().y;
            ++shown;
        }
    }
    // With no child shown the gap count would be -1 and shrink the panel below its padding, hence
    // the floor of zero.
    height += column->Spacing() * static_cast<float>(std::max(0, shown - 1));
    panel.SetSizeDelta({panel.SizeDelta().x, height});
}

} // namespace

#include <algorithm>
#include <stdexcept>

void TowerMenu::Configure(const Settings& settings) {
    // Panel and Title are left out of this check because the menu works without them: PlacePanel
    // and SetTowerButtons test them before use.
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
    _panel = settings.Panel;
    _title = settings.Title;
    _emptyTitle = settings.EmptyTitle;
    _panelGap = settings.PanelGap;
}

void TowerMenu::Inject(const Container& container) {
    _tutorialManager = &container.Resolve<TutorialManager>();
    // Until content binds the tower groups the menu offers nothing to build.
    static const TowerGroupsDatabase noTowers;
    // The fallback is static, so the stored pointer stays valid after Inject returns and the other
    // methods can use the database without a null check.
    const TowerGroupsDatabase* towers = container.TryResolve<TowerGroupsDatabase>();
    _towerGroupsDatabase = towers ? towers : &noTowers;
    _labUpdatesManager = &container.Resolve<LabUpdatesManager>();
    _unitsContainer = &container.Resolve<UnitsContainer>();
    _battleManager = &container.Resolve<BattleManager>();
    _container = &container;
    _localization = container.TryResolve<Localization>();
}

void TowerMenu::Awake() {
    // Configure rejects an incomplete set before it stores anything, so the wrapper alone tells
    // whether all the needed parts are there.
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
    // Undoes exactly what OnEnable did, so a disabled menu hears no tile events and offers no
    // close layer to the raycasts.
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
    // The hit names the close layer's own object, the button whose click Awake tied to HideMenu.
    result.Object = &_closeLayer->GetGameObject();
    result.ScreenPosition = screenPoint;
    result.Raycaster = this;
    results.push_back(result);
}

// Places the tower on whatever tile is selected at the moment of the call, whether it is empty or
// already holds a tower, so the selection must not change between the charge and this call. With
// no tile it throws rather than let a paid tower vanish silently.
void TowerMenu::SetTowerToTile(const TowerParameters& parameters) {
    ::TileTower* tile = TileTower();
    if (!tile) {
        throw std::logic_error(
            fmt::format("TowerMenu::SetTowerToTile: no tile is selected to place '{}' on", parameters.Id));
    }
    tile->SetTower(&_unitsContainer->CreateTower(parameters.HashCode, tile, tile->TowerContainer(), 0.0f));
}

void TowerMenu::SetTileTower(::TileTower* tile) {
    // Selecting the same tile again leaves the buttons as they are. An empty reference always
    // passes, even for a null tile: that is how the event sent by Start reaches SetTowerButtons
    // and hides the wrapper.
    if (!_tileTowerTemp || _tileTowerTemp.Get() != tile) {
        _tileTowerTemp = tile;
        SetTowerButtons();
    }
}

void TowerMenu::OnTileSelect(const TileSelectedEvent& evt) {
    SetTileTower(evt.Tile());
}

void TowerMenu::OnTileChanged(const TileChangeEvent& evt) {
    // SetTileTower skips a tile that is already selected, so a build, sale or downgrade on it
    // shows up in the menu only through this refresh. It redraws the selected tile's menu,
    // whichever tile the event names.
    SetTowerButtons();
    _battleManager->AddTowerToAnalyticData(evt.Tile());
}

void TowerMenu::HideMenu() {
    // The selection is cleared by the event and not directly, so other listeners learn of it too;
    // this menu follows through its own OnTileSelect, which needs it to be enabled.
    EventManager::Send(TileSelectedEvent(nullptr));
    _tutorialManager->NextStep(&_tutorialManager->HideTowerMenuSteps());
}

void TowerMenu::SellTower() {
    ::TileTower* tile = TileTower();
    if (!tile || !tile->Tower()) {
        return;
    }
    // The parameters are reached through the tower, so the sale is reported while the tile still
    // holds it.
    _battleManager->OnTowerSell(tile->Tower()->Parameters());
    tile->SetTower(nullptr);
}

void TowerMenu::DowngradeTower() {
    ::TileTower* tile = TileTower();
    if (!tile || !tile->Tower()) {
        return;
    }
    const TowerParameters& parameters = tile->Tower()->Parameters();
    // The first tower of a chain has no predecessor; leaving here keeps both the tower and the
    // money as they were.
    const TowerParameters* previous = _towerGroupsDatabase->GetPrevTower(parameters.HashCode);
    if (!previous) {
        return;
    }
    // Reported with the parameters of the tower being given up, not of the one that replaces it,
    // and before SetTower takes it off the tile.
    _battleManager->OnTowerDowngrade(parameters);
    tile->SetTower(&_unitsContainer->CreateTower(previous->HashCode, tile, tile->TowerContainer(), 0.0f));
}

void TowerMenu::SetTowerButtons() {
    // An inactive button counts as free in SetTowerButton, so switching all of them off first
    // returns the whole pool for the new choice.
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
            // An empty tile offers the first tower of each unlocked chain. Every group must hold
            // at least one tower, since front has no meaning on an empty list.
            const TowerParameters& first = *group.Towers.front();
            if (_labUpdatesManager->IsTowerUnlocked(first)) {
                SetTowerButton(first, false);
            }
        }
        _statsPanel->GetGameObject().SetActive(false);
    } else {
        const TowerParameters& parameters = tower->Parameters();
        _statsPanel->SetStats(tile->Tower()->GetStats(*_labUpdatesManager));
        // Read at once: the lab reuses the list on its next call.
        const std::vector<const TowerParameters*>& next =
            _labUpdatesManager->GetNextUnlockedTowers(parameters);
        // With nothing to upgrade into, a single button shows the current tower itself, marked as
        // the end of the chain.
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
    if (Text* title = _title.Get()) {
        title->SetText(tower ? TowerDisplayName(_localization, tower->Parameters().Id)
                             : Translated(_localization, _emptyTitle));
    }
    _sell->GetGameObject().SetActive(tower != nullptr);
    // Uses the same lookup as DowngradeTower, so the button appears only where a press would find
    // a previous tower. The null test comes first because an empty tile has no parameters to look
    // up.
    _downgrade->GetGameObject().SetActive(tower != nullptr &&
                                          _towerGroupsDatabase->GetPrevTower(tower->Parameters().HashCode));
}

void TowerMenu::LateUpdate() {
    PlacePanel();
}

// Right of the tile where the screen has room, else left of it; level with the tile, kept inside the safe
// area, so the tile itself and its range stay in view.
void TowerMenu::PlacePanel() {
    ::TileTower* tile = TileTower();
    RectTransform* panel = _panel.Get();
    if (!tile || !panel || !_wrapper->ActiveSelf()) {
        return;
    }
    const auto* area = _wrapper->GetComponent<RectTransform>();
    const Rect areaScreen = area->ScreenRect();
    const Rect areaLocal = area->GetRect();
    // An area without width, as before its first layout, would make the scale below zero or a
    // division by zero.
    if (areaScreen.width <= 0.0f || areaLocal.width <= 0.0f) {
        return;
    }
    const float scale = areaScreen.width / areaLocal.width; // pixels per canvas unit
    const Vector2 world = tile->Transform().Position().XY();
    const Vector2 screen = FieldWorldToScreen(world);
    // Brings the tile into the area's own units, measured from its lower left corner: with an area
    // at x 0, 1920 pixels wide and 960 units across, the scale is 2 and a tile at pixel 1000 lies
    // at 500.
    const Vector2 at{(screen.x - areaScreen.x) / scale, (screen.y - areaScreen.y) / scale};
    FitHeight(*panel);
    const Vector2 size = panel->SizeDelta();
    // Projecting a second point one world unit to the right gives the current zoom, so the
    // distance to the panel grows and shrinks with the tile.
    const float pixelsPerUnit = FieldWorldToScreen(world + Vector2{1.0f, 0.0f}).x - screen.x;
    // The gap starts at the tile's edge, not its middle: at 100 pixels per unit, a scale of 2 and
    // a gap of 48 the reach is 48 + 50 = 98.
    const float reach = _panelGap + TileHalfWidth * pixelsPerUnit / scale;
    float x = at.x + reach;
    // The left side is taken only if the panel fits there whole. With a reach of 98, a panel of
    // 300 and an area of 960, a tile at 500 puts it right at 598, while a tile at 700 would need
    // 1098, so it goes left to 302.
    if (x + size.x > areaLocal.width && at.x - reach - size.x >= 0.0f) {
        x = at.x - reach - size.x;
    }
    // Where neither side fits, the right-hand place is pushed back inside and may cover the tile.
    // The inner max keeps the upper bound from falling below zero for a panel larger than the
    // area, as clamp needs ordered bounds.
    x = std::clamp(x, 0.0f, std::max(0.0f, areaLocal.width - size.x));
    const float y = std::clamp(at.y - size.y * 0.5f, 0.0f, std::max(0.0f, areaLocal.height - size.y));
    // Anchors and pivot in the lower left corner make the anchored position count from the same
    // origin as the x and y worked out above.
    panel->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    panel->SetPivot({0.0f, 0.0f});
    panel->SetAnchoredPosition({x, y});
}

void TowerMenu::SetTowerButton(const TowerParameters& parameters, bool isMax) {
    TowerButton* button = nullptr;
    // Buttons are reused before new ones are made, so the pool grows only to the largest number
    // shown at once. A button has to be active after Set, or the next call in the same refresh
    // would take it again.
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
