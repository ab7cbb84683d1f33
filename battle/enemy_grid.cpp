// The grid of active enemies.
#include "battle/enemy_grid.h"

#include "battle/enemy_controller.h"

#include <algorithm>
#include <bit>
#include <cmath>

void EnemyGrid::Slot::OnLocalPositionSet(Transform& transform) {
    if (_grid) {
        _grid->Moved(*this, transform.LocalPosition());
    }
}

EnemyGrid::Slot::~Slot() {
    if (_grid) {
        _grid->Erase(*this);
        --_grid->_count;
    }
}

// The lists are sized for a crowded field once, so a battle's frames never grow them.
EnemyGrid::EnemyGrid() : _cells(static_cast<std::size_t>(Cells * Cells)) {
    _found.reserve(256);
    _near.reserve(256);
}

EnemyGrid::~EnemyGrid() {
    Clear();
}

// Clamped before the conversion, so a position off the grid, infinite or not a number lands on an edge cell.
int EnemyGrid::CellOf(float coordinate) {
    const float cell = (coordinate - Origin) / CellSize;
    if (!(cell >= 0.0f)) {
        return 0;
    }
    if (cell >= static_cast<float>(Cells - 1)) {
        return Cells - 1;
    }
    return static_cast<int>(cell);
}

void EnemyGrid::Add(EnemyController& enemy, Slot& slot, std::uint64_t order) {
    Remove(slot);
    slot._grid = this;
    slot._enemy = &enemy;
    slot._order = order;
    const Vector3 position = enemy.Transform().LocalPosition();
    Insert(slot, CellOf(position.y) * Cells + CellOf(position.x), position.XY());
    ++_count;
    enemy.Transform().SetPositionListener(&slot);
}

void EnemyGrid::Remove(Slot& slot) {
    EnemyGrid* grid = slot._grid;
    if (!grid) {
        return;
    }
    grid->Erase(slot);
    --grid->_count;
    slot._enemy->Transform().SetPositionListener(nullptr);
    slot._grid = nullptr;
    slot._enemy = nullptr;
}

void EnemyGrid::Clear() {
    for (std::vector<Entry>& cell : _cells) {
        while (!cell.empty()) {
            Remove(*cell.back().Place);
        }
    }
}

void EnemyGrid::Insert(Slot& slot, int cell, Vector2 position) {
    std::vector<Entry>& entries = _cells[static_cast<std::size_t>(cell)];
    slot._cell = cell;
    slot._index = static_cast<int>(entries.size());
    if (entries.size() == entries.capacity()) {
        // A cell on a road fills and empties as the crowd walks through; room for a crowd from the start
        // spares it the doublings from one entry up, each an allocation in the middle of a battle.
        constexpr std::size_t FirstRoom = 16;
        entries.reserve(std::max(FirstRoom, 2 * entries.capacity()));
    }
    entries.push_back({slot._enemy, &slot, position, slot._order});
    _occupied[static_cast<std::size_t>(cell / Cells)] |= 1u << (cell % Cells);
}

// The last entry of the cell takes the place of the one leaving.
void EnemyGrid::Erase(Slot& slot) {
    std::vector<Entry>& entries = _cells[static_cast<std::size_t>(slot._cell)];
    const auto index = static_cast<std::size_t>(slot._index);
    if (index + 1 != entries.size()) {
        entries[index] = entries.back();
        entries[index].Place->_index = slot._index;
    }
    entries.pop_back();
    if (entries.empty()) {
        _occupied[static_cast<std::size_t>(slot._cell / Cells)] &= ~(1u << (slot._cell % Cells));
    }
}

void EnemyGrid::Moved(Slot& slot, Vector3 position) {
    const int cell = CellOf(position.y) * Cells + CellOf(position.x);
    if (cell != slot._cell) {
        Erase(slot);
        Insert(slot, cell, position.XY());
    } else {
        _cells[static_cast<std::size_t>(cell)][static_cast<std::size_t>(slot._index)].Position =
            position.XY();
    }
}

const std::vector<EnemyController*>& EnemyGrid::Near(Vector2 centre, float radius) const {
    _found.clear();
    _near.clear();
    if (_count == 0 || !(radius >= 0.0f)) {
        return _near;
    }
    // Rounding in the callers' differences is far below this margin at any field coordinate.
    const float margin = 1e-4f * (1.0f + std::fabs(centre.x) + std::fabs(centre.y) + radius);
    const float reach = radius + margin;
    const int left = CellOf(centre.x - reach);
    const int right = CellOf(centre.x + reach);
    const int bottom = CellOf(centre.y - reach);
    const int top = CellOf(centre.y + reach);
    const std::uint32_t columns = (~0u >> (31 - right)) & (~0u << left);
    for (int row = bottom; row <= top; ++row) {
        for (std::uint32_t cells = _occupied[static_cast<std::size_t>(row)] & columns; cells != 0;
             cells &= cells - 1) {
            const int column = std::countr_zero(cells);
            for (const Entry& entry : _cells[static_cast<std::size_t>(row * Cells + column)]) {
                if (std::fabs(entry.Position.x - centre.x) <= reach &&
                    std::fabs(entry.Position.y - centre.y) <= reach) {
                    _found.push_back({entry.Order, entry.Enemy});
                }
            }
        }
    }
    std::sort(_found.begin(), _found.end(), [](const Found& a, const Found& b) { return a.Order < b.Order; });
    for (const Found& found : _found) {
        _near.push_back(found.Enemy);
    }
    return _near;
}
