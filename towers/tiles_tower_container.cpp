// The level's build tiles in child order, and the towers of a test save put back on them.
#include "towers/tiles_tower_container.h"

#include "battle/cheat_events.h"
#include "battle/units_container.h"
#include "core/event_manager.h"
#include "towers/tile_tower.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

#include <algorithm>
#include <stdexcept>

// Keeps the level's tiles in a fixed order and rebuilds saved towers on them. Awake gathers the
// children that carry a TileTower, and that list then serves both the save lookup and the walk
// from tile to tile. Restoring relies on the position each tile recorded as it woke and on the
// UnitsContainer taken in Inject.
void TilesTowerContainer::Awake() {
    _tiles.clear();
    _tiles.reserve(TilesCapacity);
    for (const Transform* child : GetTransform().Children()) {
        if (TileTower* tile = child->GetGameObject().GetComponent<TileTower>()) {
            _tiles.push_back(tile);
        }
    }
}

void TilesTowerContainer::Inject(const Container& container) {
    _unitsContainer = &container.Resolve<UnitsContainer>();
}

void TilesTowerContainer::OnEnable() {
    EventManager::Attach<TestSaveLoadedEvent>(this, &TilesTowerContainer::OnTestSaveLoaded);
}

void TilesTowerContainer::OnDisable() {
    EventManager::Detach<TestSaveLoadedEvent>(this, &TilesTowerContainer::OnTestSaveLoaded);
}

// Each tower goes back on the tile that stood at its place when the battle started; a record that matches
// no tile (the level's layout changed since) is skipped.
void TilesTowerContainer::OnTestSaveLoaded(const TestSaveLoadedEvent& evt) {
    for (const TowerData& record : evt.Data().Towers) {
        const auto tile = std::find_if(_tiles.begin(), _tiles.end(), [&record](const TileTower* candidate) {
            // The floats are compared exactly, so a record finds its tile only if both coordinates
            // come back from the save unchanged.
            return candidate->Data().X == record.TileData.X && candidate->Data().Y == record.TileData.Y;
        });
        if (tile == _tiles.end()) {
            Log::Warning(
                "TilesTowerContainer: no tile stands at ({}, {}) for the saved tower {}; it is skipped",
                record.TileData.X, record.TileData.Y, record.HashCode);
            continue;
        }
        TileTower& target = **tile;
        // CreateTower runs first, as an argument; SetTower then deactivates whatever other tower
        // the tile held and passes the saved movement on to the move control.
        target.SetTower(
            &_unitsContainer->CreateTower(record.HashCode, &target, target.TowerContainer(), record.Ang),
            record.TileData.IsMove);
    }
}

std::size_t TilesTowerContainer::IndexOf(const TileTower& tile) const {
    const auto it = std::find(_tiles.begin(), _tiles.end(), &tile);
    if (it == _tiles.end()) {
        throw std::invalid_argument("TilesTowerContainer on \"" + GetGameObject().Name() + "\": the tile \"" +
                                    tile.GetGameObject().Name() + "\" is not one of its tiles");
    }
    return static_cast<std::size_t>(it - _tiles.begin());
}

TileTower& TilesTowerContainer::GetNextTile(const TileTower& tile) const {
    const std::size_t index = IndexOf(tile);
    // With 5 tiles, index 4 leads back to 0; a single tile is its own neighbour.
    return *_tiles[index + 1 == _tiles.size() ? 0 : index + 1];
}

TileTower& TilesTowerContainer::GetPreviousTile(const TileTower& tile) const {
    const std::size_t index = IndexOf(tile);
    // The index is unsigned, so 0 is handled before the subtraction, which would otherwise wrap to
    // a huge number.
    return *_tiles[index == 0 ? _tiles.size() - 1 : index - 1];
}
