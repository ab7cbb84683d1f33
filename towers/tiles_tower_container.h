// The level's build tiles, collected from the container's direct children when it wakes; a test save's
// towers are put back on them.
#pragma once

#include "platform/engine/component.h"

#include <vector>

class TestSaveLoadedEvent;
class TileTower;
class UnitsContainer;

class TilesTowerContainer : public Component {
public:
    static constexpr std::size_t TilesCapacity = 30;

    void Inject(const Container& container) override;

    const std::vector<TileTower*>& Tiles() const { return _tiles; }

    // Wrapping round at either end; throws std::invalid_argument for a tile of another container.
    TileTower& GetNextTile(const TileTower& tile) const;
    TileTower& GetPreviousTile(const TileTower& tile) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::size_t IndexOf(const TileTower& tile) const;
    void OnTestSaveLoaded(const TestSaveLoadedEvent& evt);

    UnitsContainer* _unitsContainer = nullptr;

    std::vector<TileTower*> _tiles;
};
