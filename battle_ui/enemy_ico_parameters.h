// One icon of the next-wave panel: an enemy kind and how many of it the wave brings.
#pragma once

struct EnemyKind;

struct EnemyIcoParameters {
    EnemyIcoParameters(const EnemyKind* enemy, int count) : Enemy(enemy), Count(count) {}

    const EnemyKind* Enemy;
    int Count;

    bool operator==(const EnemyIcoParameters&) const = default;
};
