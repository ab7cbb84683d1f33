// The game's seeded random numbers: xoshiro128** seeded through splitmix64, with every draw built from
// integer and basic float arithmetic only, so a seed replays bit-identically on every machine and
// standard library. Draws never allocate. Not thread-safe: give each thread its own generator.
#pragma once

#include "platform/engine/math/vector2.h"

#include <array>
#include <cstdint>

class Random {
public:
    explicit Random(std::uint64_t seed);

    // Restarts the sequence: the same seed always gives the same draws.
    void Seed(std::uint64_t seed);
    // The generator's whole state, so a run can go on later from exactly this point (a replayed battle).
    std::array<std::uint32_t, 4> State() const { return _state; }
    // Throws std::invalid_argument for the all-zero state, from which the generator never leaves.
    void SetState(const std::array<std::uint32_t, 4>& state);

    // Uniform in [minInclusive, maxExclusive), without modulo bias. Returns minInclusive without
    // drawing when the range is empty (maxExclusive <= minInclusive).
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends reachable. Returns min without drawing when max <= min.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends reachable (24 random bits over 2^24 - 1).
    float Value();
    // Uniform over the disc of radius 1, edge included.
    Vector2 InsideUnitCircle();
    // Content's percent chance. 0 means "not set" and, like anything >= 100, always happens without
    // drawing; a negative percent never happens; otherwise true when Value() <= percent / 100.
    bool Chance(float percent);

    // The process-wide generator; the engine calls Global().Seed(n) at start.
    static Random& Global();

private:
    std::uint32_t NextBits();

    std::array<std::uint32_t, 4> _state{};
};
