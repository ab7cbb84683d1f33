// A uniform grid over the field holding the active enemies of one pool list, kept up to date as they move, so
// a search around a point visits the few cells it covers rather than every enemy. A search gives its
// enemies in the order of the pool list (the order they became active), the order every choice of target
// was made in when searches walked the whole list.
#pragma once

#include "platform/engine/math/vector2.h"
#include "platform/engine/transform.h"

#include <array>
#include <cstdint>
#include <vector>

class EnemyController;

class EnemyGrid {
public:
    // Where an enemy sits in the grid; each enemy carries one. It hears its enemy's moves while in a grid.
    class Slot : public Transform::PositionListener {
    public:
        Slot() = default;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        // An enemy destroyed while still in a grid leaves it.
        ~Slot();

        bool InGrid() const { return _grid != nullptr; }
        void OnLocalPositionSet(Transform& transform) override;

    private:
        friend class EnemyGrid;
        EnemyGrid* _grid = nullptr;
        EnemyController* _enemy = nullptr;
        std::uint64_t _order = 0;
        int _cell = 0;
        int _index = 0;
    };

    // Side of a cell in field units: a tower range of 3.5 to 5 covers four to six cells a side, few enough
    // to visit and small enough that most enemies visited are in range.
    static constexpr float CellSize = 2.0f;
    // The cells cover [Origin, Origin + Cells * CellSize) on both axes, far past any level's field;
    // an enemy beyond sits in the nearest edge cell, which keeps every search exact, only slower out there.
    static constexpr float Origin = -16.0f;
    static constexpr int Cells = 32;

    EnemyGrid();
    ~EnemyGrid();
    EnemyGrid(const EnemyGrid&) = delete;
    EnemyGrid& operator=(const EnemyGrid&) = delete;

    // The order is the enemy's place in the pool list: a later activation has a larger order.
    // A slot already in a grid leaves it first.
    void Add(EnemyController& enemy, Slot& slot, std::uint64_t order);
    // Takes the slot out of whichever grid holds it; nothing for a slot in none.
    static void Remove(Slot& slot);
    // Lets go of every enemy.
    void Clear();
    int Count() const { return _count; }

    // The enemies whose plane position may lie within radius of centre on both axes (a superset of those
    // that do, a hair wider than the square so rounding never leaves one out), in pool-list order. The
    // caller applies its own exact test. The list is a cache, overwritten by the next call.
    const std::vector<EnemyController*>& Near(Vector2 centre, float radius) const;

private:
    // The position and order are copies, so a search reads one cell's entries in a row.
    struct Entry {
        EnemyController* Enemy;
        Slot* Place;
        Vector2 Position;
        std::uint64_t Order;
    };
    struct Found {
        std::uint64_t Order;
        EnemyController* Enemy;
    };
    static int CellOf(float coordinate);
    void Insert(Slot& slot, int cell, Vector2 position);
    void Erase(Slot& slot);
    void Moved(Slot& slot, Vector3 position);

    std::vector<std::vector<Entry>> _cells;
    // Bit c of row r is set while cell (r, c) holds an enemy, so a search skips empty cells unread.
    std::array<std::uint32_t, Cells> _occupied{};
    static_assert(Cells <= 32, "a row's occupancy is one 32-bit mask");
    int _count = 0;
    mutable std::vector<Found> _found;
    mutable std::vector<EnemyController*> _near;
};
