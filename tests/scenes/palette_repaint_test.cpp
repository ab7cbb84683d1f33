// The art painted from the palette follows it: switching to the colour-blind palette repaints the enemy hulls
// in its colours at once, switching back brings the standard ones back, and once the repaint's owner is gone
// a switch leaves the registry alone. And every enemy marker is painted.
#include "scenes/art/art_enemies.h"
#include "scenes/art/art_markers.h"
#include "scenes/art/palette_repaint.h"

#include "core/content_pack.h"
#include "core/info_palette.h"

#include "platform/render/pixel_painter.h"
#include "platform/render/sprites.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Pixels of the sprite exactly in the colour (opaque, to the byte).
int PixelsOf(const Sprite& sprite, Color color) {
    // Rounds to the nearest byte, so a channel of 0.5 becomes 128 (127.5 + 0.5, cut down).
    const auto byte = [](float c) { return static_cast<std::uint8_t>(c * 255.0f + 0.5f); };
    int count = 0;
    for (std::size_t i = 0; i + 3 < sprite.Pixels.size(); i += 4) {
        // Four bytes make a pixel, red, green, blue, alpha. Blended edge pixels miss the exact
        // bytes and stay uncounted, so a count above zero means solid areas of the colour.
        count += sprite.Pixels[i] == byte(color.r) && sprite.Pixels[i + 1] == byte(color.g) &&
                         sprite.Pixels[i + 2] == byte(color.b) && sprite.Pixels[i + 3] == 255
                     ? 1
                     : 0;
    }
    return count;
}

class PaletteRepaintTest : public testing::Test {
protected:
    // The palette is shared by the whole process and the painters read it while painting, so it is
    // set before they run.
    void SetUp() override {
        InfoPalette::Use(PaletteKind::Standard);
        Art::PaintEnemies(painter, sprites);
        Art::PaintEnemyMarkers(painter, sprites);
    }
    // Runs after the test body, when a repaint declared there is already destroyed, and keeps one
    // test's palette out of the next.
    void TearDown() override { InfoPalette::Use(PaletteKind::Standard); }

    // Looks the sprite up afresh on each call, so a check after a switch reads what the registry
    // holds then.
    const Sprite& Hull() const { return sprites.Get(Art::EnemySpriteId("ground_ballistic", 0, 0)); }
    const Sprite& Shield() const { return sprites.Get(Art::EnemySpriteId("ground_energy", 0, 0)); }

    ContentPack content = ContentPack::Load(TD_CONTENT_DIR);
    PixelPainter painter;
    Sprites sprites;
};

TEST_F(PaletteRepaintTest, ASwitchRepaintsTheHullsInTheNewPaletteAndBack) {
    const InfoColors& standard = InfoPalette::Of(PaletteKind::Standard);
    const InfoColors& colourBlind = InfoPalette::Of(PaletteKind::ColourBlind);
    // Has to be alive before the first switch below, since the test itself never calls a painter
    // again.
    const PaletteRepaint repaint(painter, sprites, content);
    // Without this starting point, finding no standard colour after the switch would prove
    // nothing.
    ASSERT_GT(PixelsOf(Hull(), standard.Plated), 0);
    EXPECT_EQ(PixelsOf(Hull(), colourBlind.Plated), 0);

    // Copied as a number before the switch, to compare with the sprite's later state.
    const std::uint32_t before = Hull().Revision;
    InfoPalette::Use(PaletteKind::ColourBlind);
    EXPECT_GT(Hull().Revision, before) << "the backend is told its texture is stale";
    EXPECT_EQ(PixelsOf(Hull(), standard.Plated), 0);
    EXPECT_GT(PixelsOf(Hull(), colourBlind.Plated), 0);
    EXPECT_GT(PixelsOf(Shield(), colourBlind.Shielded), 0);

    InfoPalette::Use(PaletteKind::Standard);
    EXPECT_GT(PixelsOf(Hull(), standard.Plated), 0);
    EXPECT_EQ(PixelsOf(Hull(), colourBlind.Plated), 0);
}

TEST_F(PaletteRepaintTest, OnceItsOwnerIsGoneASwitchLeavesTheSpritesAlone) {
    { const PaletteRepaint repaint(painter, sprites, content); }
    // Read once the block above has ended, so whatever the short-lived repaint did to the sprite
    // is already included and only the switch is measured.
    const std::uint32_t before = Hull().Revision;
    InfoPalette::Use(PaletteKind::ColourBlind);
    EXPECT_EQ(Hull().Revision, before);
}

TEST_F(PaletteRepaintTest, EveryMarkerIsPainted) {
    for (const char* id :
         {Art::MovementMarkerId(EnemyType::Ground), Art::MovementMarkerId(EnemyType::Air),
          Art::MovementMarkerId(EnemyType::Water), Art::ArmourMarkerId(DamageType::Ballistic),
          Art::ArmourMarkerId(DamageType::Energy)}) {
        const Sprite* marker = sprites.Find(id);
        ASSERT_NE(marker, nullptr) << id;
        EXPECT_TRUE(marker->HasPixels()) << id;
        // Only opaque, pure white pixels count, so a marker with nothing but softened edges would
        // not pass.
        EXPECT_GT(PixelsOf(*marker, Color::White()), 20) << id << " has its white shape";
    }
}

} // namespace
