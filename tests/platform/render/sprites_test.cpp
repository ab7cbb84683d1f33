// The sprite registry's other names for one picture.
#include "platform/render/sprites.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

class SpritesAliasTest : public ::testing::Test {
protected:
    void SetUp() override { sprites.Add("kind/t2", 2, 1, {1.0f, 1.0f}, {1, 2, 3, 4, 5, 6, 7, 8}); }
    Sprites sprites;
};

TEST_F(SpritesAliasTest, AnAliasFindsThePictureItselfAndFollowsARepaint) {
    sprites.AddAlias("look_2", "kind/t2");
    sprites.AddAlias("look_2_again", "look_2");
    EXPECT_EQ(sprites.Find("look_2"), sprites.Find("kind/t2"));
    EXPECT_EQ(sprites.Find("look_2_again"), sprites.Find("kind/t2"));
    EXPECT_EQ(sprites.Count(), 3U);
    sprites.Add("kind/t2", 1, 1, {}, {9, 9, 9, 9});
    EXPECT_EQ(sprites.Get("look_2").Width, 1);
    EXPECT_EQ(sprites.Get("look_2").Pixels, (std::vector<std::uint8_t>{9, 9, 9, 9}));
}

TEST_F(SpritesAliasTest, PaintingAnAliasGivesItAPictureOfItsOwn) {
    sprites.AddAlias("look_2", "kind/t2");
    sprites.Add("look_2", 1, 1, {}, {9, 9, 9, 9});
    EXPECT_NE(sprites.Find("look_2"), sprites.Find("kind/t2"));
    EXPECT_EQ(sprites.Get("kind/t2").Width, 2);
    EXPECT_EQ(sprites.Count(), 2U);
}

TEST_F(SpritesAliasTest, AnAliasOfNothingOrOfItselfOrOfAPictureOthersNameIsRefused) {
    sprites.AddAlias("look_2", "kind/t2");
    sprites.Add("kind/t3", 1, 1, {});
    struct Case {
        const char* Id;
        const char* Of;
        const char* Named;
    };
    for (const Case& c : {Case{"look_4", "kind/t4", "kind/t4"}, Case{"kind/t2", "kind/t2", "itself"},
                          Case{"kind/t2", "look_2", "itself"}, Case{"kind/t2", "kind/t3", "look_2"}}) {
        try {
            sprites.AddAlias(c.Id, c.Of);
            ADD_FAILURE() << c.Id << " -> " << c.Of << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.Named), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(sprites.Find("look_2"), sprites.Find("kind/t2"));
}

} // namespace
