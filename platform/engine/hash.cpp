// FNV-1a 32-bit string hash.
#include "platform/engine/hash.h"

#include <bit>

// Xors in one byte at a time, taken as unsigned so that bytes above 0x7F hash alike whether char
// is signed or not.
std::int32_t HashCode(std::string_view id) {
    constexpr std::uint32_t OffsetBasis = 2166136261u;
    constexpr std::uint32_t Prime = 16777619u;
    std::uint32_t hash = OffsetBasis;
    for (const char c : id) {
        hash ^= static_cast<unsigned char>(c);
        hash *= Prime;
    }
    return std::bit_cast<std::int32_t>(hash);
}
