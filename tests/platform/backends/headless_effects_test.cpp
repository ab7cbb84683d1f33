// The field effects on a headless screenshot, through the templates the game registers for its content:
// each shows where it is only while it lives, and the health bar only once the enemy is hurt.
#include "battle/enemy_controller.h"
#include "battle/explosion_controller.h"
#include "battle/hit_enemy_bonus_effect.h"
#include "battle/hp_bar_controller.h"
#include "battle/trail_controller.h"
#include "battle/units_container.h"
#include "core/content_pack.h"
#include "scenes/art/art_effects.h"
#include "scenes/battle_templates.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/temp_dir.h"

#include "platform/backends/headless/headless_runner.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/pixel_painter.h"
#include "platform/render/sprites.h"

#include "tests/platform/backends/surface_pixels.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace {

// The camera's clear colour from SetUp in bytes; the two must agree, because a pixel equal to this
// counts as one where nothing was drawn.
constexpr Rgb Background{0, 0, 255};

class HeadlessEffects : public BattleFixture {
protected:
    // Loading the content and painting the sprites is done once for all the tests here, which
    // share both; the templates, the scene and the camera are made anew for each test.
    static void SetUpTestSuite() {
        content = std::make_unique<ContentPack>(ContentPack::Load(TD_CONTENT_DIR));
        sprites = std::make_unique<Sprites>();
        PixelPainter painter;
        Art::PaintEffects(painter, *sprites);
    }
    static void TearDownTestSuite() {
        sprites.reset();
        content.reset();
    }

    void SetUp() override {
        // The final 0 leaves a video driver already chosen in the environment as it is.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        BattleFixture::SetUp();
        // The height fixes the scale: an orthographic size of 1.5 shows 3 units, and 360 / 3 gives
        // the 120 pixels a unit noted below.
        Screen::SetSize(640, 360);
        templates = std::make_unique<BattleTemplates>(*content);
        enemies.EnemyInfo = content->Enemies.EnemyInfo;
        enemies.CriticalStrikeEffect = content->Enemies.CriticalStrikeEffect;
        // The frame counts in the tests rest on this step: 20 frames are 0.625 seconds, just past
        // an effect of 0.6.
        SetFrameTime(1.0f / 32.0f);
        Begin();
        GameObject& object = engine.ActiveScene()->CreateGameObject("Camera");
        object.GetTransform().SetPosition({1.0f, 0.5f, -10.0f});
        camera = &object.AddComponent<Camera>();
        camera->SetOrthographicSize(1.5f); // 120 screen pixels a world unit
        camera->SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
    }
    // The screen size is global, so it is set back for tests that follow in the same process.
    void TearDown() override {
        BattleFixture::TearDown();
        Screen::SetSize(1280, 720);
    }

    // A standing enemy, so what follows it stays where the test looks, with the camera on it.
    EnemyController& Target() {
        EnemyController& enemy = Spawn(AddKind("target", EnemyType::Ground, 0.0f, 0.0f, 0.0f));
        // Half a unit above the enemy, so its ground point lies 60 pixels below the middle of the
        // picture and there is room for what stands over it.
        camera->GetTransform().SetPosition(enemy.Transform().Position() + Vector3(0.0f, 0.5f, -10.0f));
        return enemy;
    }

    // Writes the frame as td shot does and reads it back.
    void Shoot() {
        const auto path = folder.Path() / "effects.png";
        SaveScreenshot(engine, *sprites, path);
        picture.reset(IMG_Load(path.string().c_str()));
        ASSERT_TRUE(picture) << IMG_GetError();
        // Gives every pixel four bytes in the order red, green, blue, alpha, which At relies on.
        // The converted copy is made before reset frees the surface it was made from.
        picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    // The last shot's colour at a world point.
    Rgb At(Vector3 world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(screen.x);
        // Screen points count up from the bottom while picture rows count down from the top: with
        // 360 rows, a y of 0 is row 359.
        const int y = Screen::Height() - 1 - static_cast<int>(screen.y);
        // Fails the test for a point out of view instead of reading outside the pixels.
        if (x < 0 || y < 0 || x >= picture->w || y >= picture->h) {
            ADD_FAILURE() << "world point (" << world.x << ", " << world.y << ") is off the picture";
            return {};
        }
        // Rows are pitch bytes apart, which may be more than the width times four.
        const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    }

    static inline std::unique_ptr<ContentPack> content;
    static inline std::unique_ptr<Sprites> sprites;
    std::unique_ptr<BattleTemplates> templates;
    TempDir folder;
    // Owned by the scene's object and set again in each SetUp.
    Camera* camera = nullptr;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture{nullptr, &SDL_FreeSurface};
};

TEST_F(HeadlessEffects, TheHealthBarShowsFromTheFirstHitWithAFillAsLongAsTheHitPointsLeft) {
    EnemyController& enemy = Target();
    engine.RunFrames(2);
    HpBarController& bar = *units->EnemiesInfoActive.front();
    const Transform& back = *bar.GetTransform().Find("Back");
    const Transform& fill = *bar.Bar();

    ASSERT_TRUE(enemy.TakeDamage(25.0f, DamageType::Ballistic));
    engine.RunFrames(1);
    Shoot();
    // The two points lie at a tenth and nine tenths of the full width, measured from the fill's
    // position, its left end. After the first hit the fill covers 0.75 of it, so it reaches the
    // first and not the second. The enemy stands still and the fill shrinks towards this end, so
    // both points serve for the second shot too.
    const Vector3 left = fill.Position() + Vector3(Art::HpBarFillWidth * 0.1f, 0.0f, 0.0f);
    const Vector3 right = fill.Position() + Vector3(Art::HpBarFillWidth * 0.9f, 0.0f, 0.0f);
    // Three quarters left: between yellow and green, along the first three quarters of the bar only.
    const Rgb whole = At(left);
    EXPECT_GT(whole[1], 150);
    // Little blue, so this is the fill's own colour and not the background.
    EXPECT_LT(whole[2], 100);
    EXPECT_NE(At(right), Background) << "the bar's back shows past the fill";
    EXPECT_LT(At(right)[1], 100) << "the fill stops at the hit points left";
    EXPECT_LT(At(right)[1], whole[1] / 2);
    EXPECT_NE(At(back.Position()), Background);
    // Over the enemy: the bar stands above its ground point on screen.
    EXPECT_GT(back.Position().y, enemy.Transform().Position().y + 0.5f);

    // 25 and 60 together leave 15 of 100 hit points: the point at 0.1 is still on the fill, the
    // one at 0.4 no longer is.
    ASSERT_TRUE(enemy.TakeDamage(60.0f, DamageType::Ballistic));
    engine.RunFrames(1);
    Shoot();
    const Rgb low = At(left);
    EXPECT_GT(low[0], 150) << "nearly dead reads red";
    EXPECT_LT(low[1], 130);
    EXPECT_LT(At(fill.Position() + Vector3(Art::HpBarFillWidth * 0.4f, 0.0f, 0.0f))[0], 100)
        << "the fill has shrunk to the hit points left";
}

TEST_F(HeadlessEffects, AWholeBarIsNotDrawn) {
    Target();
    engine.RunFrames(2);
    // The bar is already in the active list for an unhurt enemy, so the pixels below show that it
    // exists but is not drawn.
    const HpBarController& bar = *units->EnemiesInfoActive.front();
    Shoot();
    EXPECT_EQ(At(bar.GetTransform().Position()), Background);
    EXPECT_EQ(At(bar.Bar()->Position()), Background);
}

TEST_F(HeadlessEffects, AnExplosionShowsWhereItIsUntilItsClipEnds) {
    const Vector3 where{1.5f, 0.5f, 0.0f};
    // A shot before the blast proves the place empty, so a change in the next one comes from the
    // blast.
    Shoot();
    EXPECT_EQ(At(where), Background);
    // The blast the first enemy kind dies in.
    units->CreateVfx(Resources::Load(content->Enemies.Enemies.front().Explosions.front()), where.XY());
    engine.RunFrames(1);
    Shoot();
    EXPECT_NE(At(where), Background);
    // Bounds the blast's reach to less than 1.2 units, 144 pixels, to the right; the point is
    // still inside the picture, 1.7 units from the middle where the edge is at about 2.67.
    EXPECT_EQ(At(where + Vector3(1.2f, 0.0f, 0.0f)), Background) << "the blast has a size";

    // With the frame already run this makes 20, or 0.625 seconds.
    engine.RunFrames(19); // past the effect's 0.6 seconds
    ASSERT_TRUE(units->ExplosionActive.empty());
    Shoot();
    EXPECT_EQ(At(where), Background);
}

TEST_F(HeadlessEffects, ACriticalStrikeMarkerShowsOverItsEnemyForItsClipOnly) {
    EnemyController& enemy = Target();
    engine.RunFrames(2);
    const HitEnemyBonusEffect& marker = units->CreateHitEnemyEffect(enemy, AbilityTypes::CriticalStrike);
    // Kept from the marker's start, so both shots look at the same place.
    const Vector3 where = marker.GetTransform().Position();
    engine.RunFrames(1);
    Shoot();
    EXPECT_NE(At(where), Background);
    engine.RunFrames(19); // past the marker's 0.6 seconds
    // The marker is switched off rather than destroyed, so the reference can still be asked.
    ASSERT_FALSE(marker.GetGameObject().ActiveSelf());
    Shoot();
    EXPECT_EQ(At(where), Background);
}

TEST_F(HeadlessEffects, AFireTrailBurnsOnItsCarrierAndDiesOutAfterIt) {
    EnemyController& enemy = Target();
    engine.RunFrames(2);
    TrailController& trail =
        units->CreateTrail(Resources::Load(content->Enemies.FireTemplate), enemy.Transform());
    // A quarter of a second in which the trail can send out flames before the shot.
    engine.RunFrames(8);
    Shoot();
    // The flames rise from where the carrier stands.
    const Vector3 flames = enemy.Transform().Position() + Vector3(0.0f, 0.15f, 0.0f);
    EXPECT_NE(At(flames), Background);

    // The carrier goes but the trail stays for a while. After 24 frames, 0.75 seconds, the last
    // flames have died and the trail's object is still active; by 48 frames, 1.5 seconds, it has
    // been switched off as well.
    enemy.GetGameObject().SetActive(false);
    engine.RunFrames(24); // past the particles' 0.6 seconds
    ASSERT_TRUE(trail.GetGameObject().ActiveSelf()) << "the trail lingers while its particles could live";
    Shoot();
    EXPECT_EQ(At(flames), Background) << "no flame outlives its particle life";
    engine.RunFrames(24);
    EXPECT_FALSE(trail.GetGameObject().ActiveSelf());
}

} // namespace
