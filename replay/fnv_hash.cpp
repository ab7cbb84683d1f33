// FNV-1a over bytes and integers.
#include "replay/fnv_hash.h"

#include <fmt/format.h>

// Folds bytes one at a time into a running 64-bit value, so data split over several calls hashes
// like the same bytes in one call; the other overloads end up here.
void FnvHash::Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        _value = (_value ^ bytes[i]) * 1099511628211ull;
    }
}

void FnvHash::Add(std::string_view bytes) {
    Add(bytes.data(), bytes.size());
}

void FnvHash::AddInteger(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) {
        // Lowest byte first: 258 becomes 2, 1 and six zeros.
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
    Add(bytes, sizeof bytes);
}

std::string FnvHash::Hex() const {
    return Hex(_value);
}

std::string FnvHash::Hex(std::uint64_t value) {
    return fmt::format("{:016x}", value);
}
