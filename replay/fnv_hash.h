// 64-bit FNV-1a, fed piece by piece: the replay's hashes of battle states, files and its own text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class FnvHash {
public:
    void Add(std::string_view bytes);
    void Add(const void* data, std::size_t size);
    // Integers go in as their eight little-endian bytes, so the hash does not depend on the machine.
    void AddInteger(std::int64_t value);

    std::uint64_t Value() const { return _value; }
    // Sixteen lower-case hex digits.
    std::string Hex() const;
    static std::string Hex(std::uint64_t value);

private:
    std::uint64_t _value = 14695981039346656037ull;
};
