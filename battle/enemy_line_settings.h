// One enemy line of a wave: Count enemies of one kind on one road at even intervals. Expanded spawn
// entries use the same record with an absolute TimeStart and zero TimeDelta and Count.
#pragma once

struct EnemyKind;

struct EnemyLineSettings {
    const EnemyKind* Enemy = nullptr; // points into the catalogue that the level was loaded with
    int Road = 0;                     // index into the level's roads
    float TimeStart = 0.0f;
    float TimeDelta = 0.0f;
    int Count = 0;
    bool WaitPrevious = false;
    float Lives = 0.0f; // hit points of each enemy of this line
};
