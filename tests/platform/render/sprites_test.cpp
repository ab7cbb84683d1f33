// The sprite registry's other names for one picture, and pictures painted the first time they are asked for.
#include "platform/render/sprites.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Registers pictures in a Sprites store under several names and checks what a lookup through each
// name returns. An alias leads to the picture itself, so lookups give the same address and see
// later repaints. Pictures may also be registered with a paint callback, which the store runs on
// first lookup and not at registration.
class SpritesAliasTest : public ::testing::Test {
protected:
    void SetUp() override { sprites.Add("kind/t2", 2, 1, {1.0f, 1.0f}, {1, 2, 3, 4, 5, 6, 7, 8}); }
    Sprites sprites;
};

TEST_F(SpritesAliasTest, AnAliasFindsThePictureItselfAndFollowsARepaint) {
    sprites.AddAlias("look_2", "kind/t2");
    // An alias of an alias leads to the picture at the end of the chain.
    sprites.AddAlias("look_2_again", "look_2");
    EXPECT_EQ(sprites.Find("look_2"), sprites.Find("kind/t2"));
    EXPECT_EQ(sprites.Find("look_2_again"), sprites.Find("kind/t2"));
    // Aliases count as entries: one picture and two further names.
    EXPECT_EQ(sprites.Count(), 3U);
    sprites.Add("kind/t2", 1, 1, {}, {9, 9, 9, 9});
    EXPECT_EQ(sprites.Get("look_2").Width, 1);
    EXPECT_EQ(sprites.Get("look_2").Pixels, (std::vector<std::uint8_t>{9, 9, 9, 9}));
}

TEST_F(SpritesAliasTest, PaintingAnAliasGivesItAPictureOfItsOwn) {
    sprites.AddAlias("look_2", "kind/t2");
    // Adding pixels under an alias's id cuts its link and leaves the original untouched; the count
    // stays at 2 because the id already existed.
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
    // The third case is a loop in disguise, as "look_2" already leads to "kind/t2". In the fourth,
    // "kind/t2" may not become an alias while "look_2" still names it. Named is the text the error
    // must mention.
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

namespace {

TEST(SpritesUnpaintedTest, PaintsOnceWhenFirstLookedUpThroughAnyName) {
    Sprites sprites;
    int painted = 0;
    // The callback holds painted by reference, so the counter must live until the last lookup that
    // could paint.
    sprites.AddUnpainted("tower/t1", 1, 1, {0.5f, 1.0f}, [&painted] {
        ++painted;
        return std::vector<std::uint8_t>{1, 2, 3, 4};
    });
    sprites.AddAlias("tower/look_1", "tower/t1");
    EXPECT_EQ(painted, 0) << "registering and naming paint nothing";
    const Sprite& sprite = sprites.Get("tower/look_1");
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(sprite.Pixels, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(sprite.Pivot, Vector2(0.5f, 1.0f));
    sprites.Get("tower/t1");
    EXPECT_EQ(painted, 1);
}

TEST(SpritesUnpaintedTest, RegisteredAgainFirstItIsNeverPaintedAndAllPaintsTheRest) {
    Sprites sprites;
    int painted = 0;
    auto paint = [&painted] {
        ++painted;
        return std::vector<std::uint8_t>(4, 7);
    };
    sprites.AddUnpainted("a", 1, 1, {}, paint);
    sprites.AddUnpainted("b", 1, 1, {}, paint);
    sprites.Add("a", 1, 1, {}, {9, 9, 9, 9});
    // All paints what is still waiting, here just "b": the Add above replaced "a" along with its
    // callback, so painted ends at 1.
    for (const auto& [id, sprite] : sprites.All()) {
        EXPECT_TRUE(sprite.HasPixels()) << id;
    }
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(sprites.Get("a").Pixels, (std::vector<std::uint8_t>{9, 9, 9, 9}));
}

TEST(SpritesUnpaintedTest, PixelsOfTheWrongSizeAreAnError) {
    Sprites sprites;
    sprites.AddUnpainted("a", 2, 2, {}, [] { return std::vector<std::uint8_t>(4, 0); });
    // Four bytes do not fill 2 by 2 pixels, which take 16. The size is known only once the
    // callback has run, so the error comes from the lookup and not from AddUnpainted.
    EXPECT_THROW(sprites.Find("a"), std::logic_error);
}

} // namespace
