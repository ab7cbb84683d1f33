// The level's build tiles, collected from the container's direct children when it wakes.
#pragma once

#include "platform/engine/component.h"

#include <vector>

class TileTower;

class TilesTowerContainer : public Component {
public:
    static constexpr std::size_t TilesCapacity = 30;

    const std::vector<TileTower*>& Tiles() const { return _tiles; }

    // Wrapping round at either end; throws std::invalid_argument for a tile of another container.
    TileTower& GetNextTile(const TileTower& tile) const;
    TileTower& GetPreviousTile(const TileTower& tile) const;

protected:
    void Awake() override;

private:
    std::size_t IndexOf(const TileTower& tile) const;

    std::vector<TileTower*> _tiles;
};
