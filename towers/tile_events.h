// The build tiles' news on the event bus: which tile the player selected, and which tile's tower changed.
#pragma once

#include "core/event_manager.h"

class TileTower;

// The player selected this tile; none means nothing is selected.
class TileSelectedEvent : public EventManager::IEvent {
public:
    explicit TileSelectedEvent(TileTower* tile) : _tile(tile) {}
    TileTower* Tile() const { return _tile; }

private:
    TileTower* _tile;
};

// The tile received another tower or became empty.
class TileChangeEvent : public EventManager::IEvent {
public:
    explicit TileChangeEvent(TileTower& tile) : _tile(&tile) {}
    TileTower& Tile() const { return *_tile; }

private:
    TileTower* _tile;
};
