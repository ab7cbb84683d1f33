// Interned sprite ids.
#include "platform/render/sprite_handle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds handles from a string, a view and a literal with the same text and expects them to be
// equal. The address comparison shows that equal ids share one stored string rather than holding
// copies.
TEST(SpriteHandleTest, TheSameIdIsTheSameHandleHoweverItIsSpelled) {
    const std::string id = "tower/tower_machine_gun_3/s5/f1";
    const SpriteHandle fromString(id);
    const SpriteHandle fromView(std::string_view(id).substr(0));
    const SpriteHandle fromLiteral("tower/tower_machine_gun_3/s5/f1");
    EXPECT_EQ(fromString, fromView);
    EXPECT_EQ(fromString, fromLiteral);
    EXPECT_EQ(&fromString.Id(), &fromLiteral.Id());
    EXPECT_EQ(fromString.Id(), id);
    EXPECT_NE(fromString, SpriteHandle("tower/tower_machine_gun_3/s5/f0"));
}

TEST(SpriteHandleTest, EmptyNamesNoSprite) {
    EXPECT_TRUE(SpriteHandle().Empty());
    // A default handle and one made from an empty string are the same handle.
    EXPECT_EQ(SpriteHandle(), SpriteHandle(""));
    EXPECT_FALSE(SpriteHandle("block").Empty());
}

} // namespace
