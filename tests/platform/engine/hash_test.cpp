// HashCode against published FNV-1a 32-bit vectors: saved ids depend on it never changing.
#include "platform/engine/hash.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string_view>

TEST(HashCode, MatchesFnv1aVectors) {
    struct Case {
        std::string_view id;
        std::uint32_t hash;
    };
    for (const Case& c : {Case{"", 0x811c9dc5u}, Case{"a", 0xe40c292cu}, Case{"foobar", 0xbf9cf968u},
                          // Bytes above 0x7F must not be sign-extended.
                          Case{"\xc3\xa9", 0x1e9de8c1u}, Case{"tower.arrow", 0x8535eac5u}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(HashCode(c.id), std::bit_cast<std::int32_t>(c.hash));
    }
    EXPECT_EQ(HashCode("a"), -468965076);
    // Every byte of the view counts, an embedded NUL included.
    EXPECT_EQ(HashCode(std::string_view("a\0b", 3)), std::bit_cast<std::int32_t>(0x10f3abd2u));
}
