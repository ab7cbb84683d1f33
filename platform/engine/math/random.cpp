// xoshiro128** (Blackman and Vigna, public domain) and the game's draws on top of it.
#include "platform/engine/math/random.h"

#include <bit>
#include <stdexcept>

namespace {

// Fills the state from one 64-bit seed; splitmix64 never yields the all-zero state xoshiro must avoid.
std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Fixed so that a run that never seeds the global generator still replays.
constexpr std::uint64_t GlobalDefaultSeed = 0x7D5EED;

} // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    std::uint64_t mixer = seed;
    const std::uint64_t low = SplitMix64(mixer);
    const std::uint64_t high = SplitMix64(mixer);
    _state = {static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
              static_cast<std::uint32_t>(high), static_cast<std::uint32_t>(high >> 32)};
}

void Random::SetState(const std::array<std::uint32_t, 4>& state) {
    if (state == std::array<std::uint32_t, 4>{}) {
        throw std::invalid_argument("Random: the all-zero state is not one the generator can be in");
    }
    _state = state;
}

std::uint32_t Random::NextBits() {
    const std::uint32_t result = std::rotl(_state[1] * 5u, 7) * 9u;
    const std::uint32_t shifted = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= shifted;
    _state[3] = std::rotl(_state[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Lemire's multiply-and-reject: unbiased and usually a single draw.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t product = static_cast<std::uint64_t>(NextBits()) * span;
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold) {
            product = static_cast<std::uint64_t>(NextBits()) * span;
        }
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    // Rounding of min + span can step one ulp past max; keep the promise of [min, max].
    const float value = min + (max - min) * Value();
    return value > max ? max : (value < min ? min : value);
}

float Random::Value() {
    constexpr float Steps = 16777215.0f; // 2^24 - 1: every step exact in a float, and 1 reachable
    return static_cast<float>(NextBits() >> 8) / Steps;
}

Vector2 Random::InsideUnitCircle() {
    // Rejection instead of sqrt/cos/sin keeps the result identical across maths libraries.
    while (true) {
        const Vector2 point{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
        if (point.SqrMagnitude() <= 1.0f) {
            return point;
        }
    }
}

bool Random::Chance(float percent) {
    if (percent == 0.0f || percent >= 100.0f) {
        return true;
    }
    return Value() <= percent / 100.0f;
}

Random& Random::Global() {
    static Random global(GlobalDefaultSeed);
    return global;
}
