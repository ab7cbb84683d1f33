// The level's build tiles in child order.
#include "towers/tiles_tower_container.h"

#include "towers/tile_tower.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

#include <algorithm>
#include <stdexcept>

void TilesTowerContainer::Awake() {
    _tiles.clear();
    _tiles.reserve(TilesCapacity);
    for (const Transform* child : GetTransform().Children()) {
        if (TileTower* tile = child->GetGameObject().GetComponent<TileTower>()) {
            _tiles.push_back(tile);
        }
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
    return *_tiles[index + 1 == _tiles.size() ? 0 : index + 1];
}

TileTower& TilesTowerContainer::GetPreviousTile(const TileTower& tile) const {
    const std::size_t index = IndexOf(tile);
    return *_tiles[index == 0 ? _tiles.size() - 1 : index - 1];
}
