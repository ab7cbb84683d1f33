// The procedural art: every sprite the content, the HUD and the game name is painted at a plausible size, the
// pictures are real, from the palette, facing the right way, and the same every time.
#include "scenes/art/art_effects.h"
#include "scenes/art/art_enemies.h"
#include "scenes/art/art_field.h"
#include "scenes/art/art_kit.h"
#include "scenes/art/art_towers.h"
#include "scenes/art/game_art.h"
#include "scenes/art/palette.h"

#include "battle_ui/battle_hud_builder.h"
#include "core/content_pack.h"
#include "core/loading_screen_builder.h"
#include "platform/render/pixel_painter.h"
#include "platform/render/sprites.h"
#include "scenes/tutorial_templates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

// The whole art set is painted once for the suite and shared through two static members, because
// each test only looks pictures up and measures them. A test that needs to paint makes its own
// painter, and its own registry if it keeps the result, so the order of tests does not matter.
class ArtTest : public ::testing::Test {
protected:
    // The content is loaded first because painting reads it to learn which looks and pictures are
    // needed.
    static void SetUpTestSuite() {
        content = std::make_unique<ContentPack>(ContentPack::Load(TD_CONTENT_DIR));
        sprites = std::make_unique<Sprites>();
        PixelPainter painter;
        PaintGameArt(painter, *sprites, *content);
    }
    static void TearDownTestSuite() {
        sprites.reset();
        content.reset();
    }

    // A missing sprite ends only this helper, not the calling test, so one run reports every
    // missing id. The pivot is in pixels and may lie on the picture's edge, but not outside it.
    static void ExpectPlausible(const std::string& id) {
        const Sprite* sprite = sprites->Find(id);
        ASSERT_NE(sprite, nullptr) << "no sprite '" << id << "'";
        EXPECT_GE(sprite->Width, 8) << id;
        EXPECT_GE(sprite->Height, 6) << id;
        EXPECT_LE(sprite->Width, 1024) << id;
        EXPECT_LE(sprite->Height, 1024) << id;
        EXPECT_GE(sprite->Pivot.x, 0.0f) << id;
        EXPECT_GE(sprite->Pivot.y, 0.0f) << id;
        EXPECT_LE(sprite->Pivot.x, static_cast<float>(sprite->Width)) << id;
        EXPECT_LE(sprite->Pivot.y, static_cast<float>(sprite->Height)) << id;
        EXPECT_TRUE(sprite->HasPixels()) << id;
    }

    // Where the opaque pixels sit, relative to the pivot.
    static Vector2 MassOffset(const Sprite& sprite) {
        // This is the average pixel position weighted by alpha, so soft edges count in part.
        // Pixels are four bytes each with alpha last: in a picture 10 wide, the alpha of x 3, y 2
        // is at (2 * 10 + 3) * 4 + 3 = 95.
        Vector2 sum;
        float weight = 0.0f;
        for (int y = 0; y < sprite.Height; ++y) {
            for (int x = 0; x < sprite.Width; ++x) {
                const float a =
                    sprite.Pixels[static_cast<std::size_t>(y * sprite.Width + x) * 4 + 3] / 255.0f;
                sum += Vector2(static_cast<float>(x), static_cast<float>(y)) * a;
                weight += a;
            }
        }
        // Taking the pivot off makes pictures of different sizes comparable. At least one pixel
        // must have some alpha, since the sum is divided by the total weight.
        return sum / weight - sprite.Pivot;
    }

    static inline std::unique_ptr<ContentPack> content;
    static inline std::unique_ptr<Sprites> sprites;
};

TEST_F(ArtTest, EveryIdTheContentNamesIsPainted) {
    const EnemiesDatabaseSettings& enemies = content->Enemies;
    for (const std::string* id :
         {&enemies.TeleportationVfx, &enemies.StartVfx, &enemies.EndVfx, &enemies.FireTemplate,
          &enemies.CriticalStrikeEffect, &enemies.ArmorPenetrationEffect}) {
        ExpectPlausible(*id);
    }
    ASSERT_FALSE(enemies.Enemies.empty());
    for (const EnemyKind& kind : enemies.Enemies) {
        ExpectPlausible(kind.Parameters.Ico);
        for (const std::string& explosion : kind.Explosions) {
            ExpectPlausible(explosion);
            // An explosion is looked up both by its bare id and by its last frame; frames count
            // from 0, hence the minus one.
            ExpectPlausible(Art::EffectFrameId(explosion, Art::EffectFrames - 1));
        }
        for (int sector = 0; sector < Art::EnemySectors; ++sector) {
            for (int frame = 0; frame < Art::EnemyFrames; ++frame) {
                // The id is spelled out here instead of asking the art code for it, so the test
                // also holds the naming scheme, for example a look followed by "/s3/f1".
                ExpectPlausible(kind.Look + "/s" + std::to_string(sector) + "/f" + std::to_string(frame));
            }
        }
    }
    for (const EnemyLevelDatabaseSettings& level : content->Campaign.Levels) {
        ExpectPlausible(level.Background);
        for (const DecorationSettings& decoration : level.Decorations) {
            // A decoration stores a kind, not a sprite id, so it is translated first.
            ExpectPlausible(Art::DecorationId(decoration.Kind));
        }
    }
}

TEST_F(ArtTest, EveryContentTowerLookHasItsTurretAndBase) {
    ASSERT_FALSE(content->Towers.TemplateSettings.empty());
    for (const TowerTemplateSettings& settings : content->Towers.TemplateSettings) {
        // Only the value of each pair is a sprite id; the key is not used.
        for (const auto& [field, effect] : settings.Effects) {
            ExpectPlausible(effect);
        }
        ExpectPlausible("tower/" + settings.Look + "/base");
        for (int sector = 0; sector < Art::TowerSectors; ++sector) {
            for (int frame = 0; frame < Art::TowerFrames; ++frame) {
                ExpectPlausible("tower/" + settings.Look + "/s" + std::to_string(sector) + "/f" +
                                std::to_string(frame));
            }
        }
    }
    for (const auto& tower : content->Towers.Templates()) {
        ExpectPlausible(tower->Ico);
    }
    // A look borrows its kind's tier: the laser's third tier is the laser's, not another kind's.
    EXPECT_EQ(sprites->Get("tower/tower_laser_3/s2/f1").Pixels,
              sprites->Get(Art::TowerSpriteId("laser", 3, 2, 1)).Pixels);
    // The base follows the same rule but has no sector or frame, as it does not turn with the
    // turret.
    EXPECT_EQ(sprites->Get("tower/tower_shotgun_2/base").Pixels,
              sprites->Get(Art::TowerBaseId("shotgun", 2)).Pixels);
    // And the picture is kept once, not copied per look.
    EXPECT_EQ(&sprites->Get("tower/tower_laser_3/s2/f1"),
              &sprites->Get(Art::TowerSpriteId("laser", 3, 2, 1)));
}

TEST_F(ArtTest, EveryInterfaceSpriteIsPainted) {
    // A default theme is enough: its members already hold the ids to look up.
    const BattleHudTheme hud;
    for (const std::string* id :
         {&hud.LivesIcoSprite,  &hud.MoneyIcoSprite,    &hud.MenuSprite,          &hud.BonusMenuSprite,
          &hud.ButtonSprite,    &hud.PlaySprite,        &hud.PauseSprite,         &hud.AcsOnSprite,
          &hud.StartWaveSprite, &hud.WaveForceSprite,   &hud.WaveForceFillSprite, &hud.WaveForceConfirmSprite,
          &hud.TowerMenuSprite, &hud.TowerButtonSprite, &hud.SellSprite,          &hud.DowngradeSprite,
          &hud.CloseSprite,     &hud.LevelStarSprite,   &hud.AirTypeSprite,       &hud.GroundTypeSprite}) {
        ExpectPlausible(*id);
    }
    for (const char* stat : StatIcoNames) {
        // Stat icons have no member of their own; the id is the theme's prefix joined with the
        // stat's name.
        ExpectPlausible(hud.StatIcoPrefix + stat);
    }
    const LoadingScreenTheme loading;
    ExpectPlausible(loading.PictureSprite);
    ExpectPlausible(loading.TipPanelSprite);
    // The start button is laid out wide; its picture keeps that shape.
    const Sprite& start = sprites->Get(hud.StartWaveSprite);
    // The shapes are compared, not the sizes. For a button of 200 by 100 the ratio is 2, and a
    // picture between 1.95 and 2.05 would pass.
    EXPECT_NEAR(static_cast<float>(start.Width) / static_cast<float>(start.Height),
                hud.StartWaveButtonSize.x / hud.StartWaveButtonSize.y, 0.05f);
}

// The tutorial's pictures are drawn at the sizes its layout gives them, since sprites are not sliced.
TEST_F(ArtTest, EveryTutorialSpriteIsPaintedAtItsLayoutSize) {
    const TutorialTheme theme;
    // The table points at strings inside the theme, so the theme has to outlive it.
    const std::pair<const std::string*, Vector2> sized[] = {
        {&theme.PresenterSprite, theme.PresenterSize},
        {&theme.SpeechSprite, theme.SpeechSize},
        {&theme.MiniPanelSprite, theme.MiniPanelSize},
        {&theme.CircleSprite, {theme.CircleSize, theme.CircleSize}},
        {&theme.CircleBigSprite, {theme.CircleBigSize, theme.CircleBigSize}},
    };
    for (const auto& [id, size] : sized) {
        ExpectPlausible(*id);
        const Sprite& sprite = sprites->Get(*id);
        // Layout sizes are floats and the cast drops any fraction: 96.5 would ask for 96 pixels.
        EXPECT_EQ(sprite.Width, static_cast<int>(size.x)) << *id;
        EXPECT_EQ(sprite.Height, static_cast<int>(size.y)) << *id;
    }
    // The flash is not in the table above, so it only has to be plausible.
    ExpectPlausible(theme.FlashSprite);
}

// The x2 toggle's on look lies over its "x2" label, so its middle stays clear for the text.
TEST_F(ArtTest, TheDoubleSpeedOnLookLeavesItsLabelClear) {
    // The theme is a temporary that ends with this line; the reference stays valid because it
    // points into the shared registry.
    const Sprite& on = sprites->Get(BattleHudTheme{}.AcsOnSprite);
    int covered = 0;
    int lit = 0;
    for (int y = 0; y < on.Height; ++y) {
        for (int x = 0; x < on.Width; ++x) {
            // The middle is the inner half in each direction, borders left out. For a width of 80
            // that is x from 21 to 59.
            const bool middle =
                x > on.Width / 4 && x < on.Width * 3 / 4 && y > on.Height / 4 && y < on.Height * 3 / 4;
            const std::uint8_t alpha = on.Pixels[static_cast<std::size_t>((y * on.Width + x) * 4 + 3)];
            // Any alpha above 0 counts, so even a faint glow over the label fails the test.
            covered += middle && alpha > 0 ? 1 : 0;
            lit += alpha > 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(covered, 0) << "pixels painted where the label is";
    // Without this an empty picture would pass the check above. At a width of 80 more than 160
    // pixels must be painted.
    EXPECT_GT(lit, on.Width * 2) << "the on look still shows";
}

TEST_F(ArtTest, EveryTowerFieldAndEffectSpriteIsPainted) {
    const std::vector<std::string> kinds = Art::TowerKinds();
    // The count is fixed so that an empty or shortened list cannot let the loops below pass
    // without checking anything.
    ASSERT_EQ(kinds.size(), 5u);
    for (const std::string& kind : kinds) {
        for (int tier = 1; tier <= Art::TowerTiers; ++tier) {
            ExpectPlausible(Art::TowerBaseId(kind, tier));
            for (int sector = 0; sector < Art::TowerSectors; ++sector) {
                for (int frame = 0; frame < Art::TowerFrames; ++frame) {
                    ExpectPlausible(Art::TowerSpriteId(kind, tier, sector, frame));
                }
            }
        }
    }
    // Literal ids hold the format that the helpers build: tiers count from 1, sectors and frames
    // from 0.
    EXPECT_TRUE(sprites->Contains("tower/machine_gun/t1/s0/f0"));
    EXPECT_TRUE(sprites->Contains("tower/area/t3/base"));
    for (const std::string& id : Art::RoadPieceIds()) {
        ExpectPlausible(id);
    }
    EXPECT_EQ(Art::RoadPieceIds().size(), 12u);
    for (const char* id : {Art::GrassId, Art::BuildTileId, Art::MovingTileId, Art::BulletId, Art::PelletId,
                           Art::LaserBeamId, Art::LaserHitId, Art::MuzzleFlashId, Art::RadiusRingId,
                           Art::AuraRingId, Art::HpBarBackId, Art::HpBarFillId}) {
        ExpectPlausible(id);
    }
    for (int sector = 0; sector < 8; ++sector) {
        ExpectPlausible(Art::RoadArrowId(sector));
        ExpectPlausible(Art::RocketId(sector));
    }
}

TEST_F(ArtTest, WorldSpritesAreAtTheRegistryScale) {
    // A road cell is one field unit: a 2 x 1 world diamond.
    const Sprite& road = sprites->Get(Art::RoadPieceId(false, 1 | 2));
    // The tolerance of 8 pixels leaves room for a small margin around the diamond. At 64 pixels
    // per unit, a width from 120 to 136 would pass.
    EXPECT_NEAR(road.Width, 2.0f * Sprites::PixelsPerUnit, 8.0f);
    EXPECT_NEAR(road.Height, Sprites::PixelsPerUnit, 8.0f);
    // Road pieces tile: every piece has the same size and pivot.
    for (const std::string& id : Art::RoadPieceIds()) {
        EXPECT_EQ(sprites->Get(id).Width, road.Width) << id;
        EXPECT_EQ(sprites->Get(id).Pivot, road.Pivot) << id;
    }
}

TEST_F(ArtTest, PaintedPicturesAreSolidAndFromThePalette) {
    // A sample across the painters: two enemies, a tower, a road piece, a canal piece and two
    // interface pictures.
    for (const char* id :
         {"ground_ballistic/s0/f0", "water_energy/s5/f2", "tower/laser/t3/s2/f1", "field/road/straight_x",
          "field/canal/corner_px_py", "ui/hud/lives", "ui/hud/button"}) {
        const Sprite& sprite = sprites->Get(id);
        int opaque = 0;
        int fromPalette = 0;
        for (std::size_t i = 0; i < sprite.Pixels.size(); i += 4) {
            // Partly transparent pixels are skipped, because blending at an edge gives colours
            // that no palette entry has.
            if (sprite.Pixels[i + 3] != 255) {
                continue;
            }
            ++opaque;
            for (const Color& c : Palette::All) {
                auto near = [](std::uint8_t v, float f) {
                    // Palette channels are floats from 0 to 1 and pixels are bytes. A channel of
                    // 0.5 becomes 127.5, rounds to 128, and accepts 126 to 130.
                    return std::abs(v - std::lround(f * 255.0f)) <= 2;
                };
                if (near(sprite.Pixels[i], c.r) && near(sprite.Pixels[i + 1], c.g) &&
                    near(sprite.Pixels[i + 2], c.b)) {
                    ++fromPalette;
                    // Stopping at the first match counts a pixel once even when two palette
                    // colours lie close together, so the count never exceeds the opaque one.
                    break;
                }
            }
        }
        const int total = sprite.Width * sprite.Height;
        // At least about 4 percent must be solid: a picture of 100 by 50 needs more than 200
        // opaque pixels.
        EXPECT_GT(opaque, total / 25) << id << " is nearly empty";
        // The rest, up to 40 percent, may be shades mixed from palette colours. With 200 opaque
        // pixels more than 120 must match.
        EXPECT_GT(fromPalette, opaque * 6 / 10) << id << " strays from the palette";
    }
}

TEST_F(ArtTest, TurretsAndEnemiesFaceTheirSectorOnScreen) {
    // Sector 0 faces field +x, which the projection shows up and to the right; sectors go counter-clockwise.
    for (int sector = 0; sector < 8; ++sector) {
        const Vector2 screen = Art::ScreenDirection(static_cast<float>(sector) * 45.0f);
        // Subtracting the picture that faces the opposite way cancels what both share, such as the
        // body, and leaves the shift caused by facing. The remainder wraps the sector: for 6 the
        // opposite is (6 + 4) % 8 = 2.
        const Vector2 gun =
            MassOffset(sprites->Get(Art::TowerSpriteId("machine_gun", 1, sector, 0))) -
            MassOffset(sprites->Get(Art::TowerSpriteId("machine_gun", 1, (sector + 4) % 8, 0)));
        // The dot product is positive when the mass shifts towards the facing direction. A bound
        // above zero asks for a visible shift, not a rounding difference.
        EXPECT_GT(Vector2::Dot(gun, screen), 2.0f) << "machine gun sector " << sector;
        const Vector2 tank =
            MassOffset(sprites->Get(Art::EnemySpriteId("ground_ballistic", sector, 0))) -
            MassOffset(sprites->Get(Art::EnemySpriteId("ground_ballistic", (sector + 4) % 8, 0)));
        EXPECT_GT(Vector2::Dot(tank, screen), 0.5f) << "tank sector " << sector;
    }
    // The loop above trusts ScreenDirection, so these lines pin it on its own. Screen y grows
    // downwards: 0 degrees goes right and up, 90 goes left, and 225 points almost straight down.
    EXPECT_GT(Art::ScreenDirection(0.0f).x, 0.0f);
    EXPECT_LT(Art::ScreenDirection(0.0f).y, 0.0f);
    EXPECT_LT(Art::ScreenDirection(90.0f).x, 0.0f);
    EXPECT_GT(Art::ScreenDirection(225.0f).y, 0.99f);
}

// Two equal frames would make the animation stand still. One sector per look is compared, and one
// rocket turret stands for the towers.
TEST_F(ArtTest, FramesOfAWalkDiffer) {
    for (const std::string& look : Art::EnemyLooks()) {
        EXPECT_NE(sprites->Get(Art::EnemySpriteId(look, 0, 0)).Pixels,
                  sprites->Get(Art::EnemySpriteId(look, 0, 1)).Pixels)
            << look;
    }
    EXPECT_NE(sprites->Get(Art::TowerSpriteId("rocket", 2, 3, 0)).Pixels,
              sprites->Get(Art::TowerSpriteId("rocket", 2, 3, 1)).Pixels);
}

TEST_F(ArtTest, PaintingTwiceGivesTheSamePixels) {
    // A separate registry and painter repeat the work from nothing, so state carried over from the
    // first painting would show as a difference.
    Sprites again;
    PixelPainter painter;
    PaintGameArt(painter, again, *content);
    // With equal counts, finding each id of the first set in the second also rules out extra ids
    // there.
    ASSERT_EQ(again.Count(), sprites->Count());
    for (const auto& [id, sprite] : sprites->All()) {
        const Sprite& other = again.Get(id);
        EXPECT_EQ(other.Width, sprite.Width) << id;
        EXPECT_EQ(other.Pivot, sprite.Pivot) << id;
        // The comparison sits inside EXPECT_TRUE so that a failure names the sprite instead of
        // printing pixel data.
        EXPECT_TRUE(other.Pixels == sprite.Pixels) << id;
    }
}

TEST_F(ArtTest, AnUnknownLookIsNamedInTheError) {
    PixelPainter painter;
    // A canvas is opened first, so that the unknown look is the only thing wrong with the call.
    painter.Begin(16, 16);
    try {
        Art::PaintEnemyModel(painter, "hover_plasma", 0, 0, {8.0f, 8.0f}, 1.0f);
        // Reached only if nothing was thrown. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "an unknown look painted";
    } catch (const std::invalid_argument& error) {
        // Only the look's name is required in the message, so its wording can change freely.
        EXPECT_NE(std::string(error.what()).find("hover_plasma"), std::string::npos);
    }
}

} // namespace
