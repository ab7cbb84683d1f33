// The laser tower as content builds it: its emitter, its beam template, the effects, counts and curves its
// entry names, and the defaults where the entry says nothing.
#include "tests/towers/laser_fixture.h"

#include "scenes/laser_tower_template.h"

#include "platform/render/field_layers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>
#include <string>

namespace {

// Builds lasers from content entries through MakeLaserTowerTemplate, in place of the fixture's
// hand-made templates, and checks what the entry's names and values turn into. AddContentLaser
// registers the tower and its template, and has to run before the battle begins and before
// BuildLaser; the tests then place enemies, run frames and read hit points, beams and line widths.
// The last test calls the template maker directly, as it expects it to throw.
class LaserTowerTemplateTest : public LaserFixture {
protected:
    void SetUp() override {
        LaserFixture::SetUp();
        walker = &AddKind("walker", EnemyType::Ground, 0.0f, 0.0f, 0.0f);
    }

    // A content entry naming the beam, the glow and the end spark.
    static TowerTemplateSettings Settings(const TowerParameters& tower) {
        TowerTemplateSettings settings;
        settings.Tower = tower.HashCode;
        settings.Kind = TowerKind::Laser;
        settings.Effects = {{"laserTemplate", "content_beam"},
                            {"fireExplosion", "content_glow"},
                            {"endLineVfx", "content_end"}};
        return settings;
    }
    const TowerParameters& AddContentLaser(TowerParameters parameters,
                                           const TowerTemplateSettings& settings) {
        const TowerParameters& added = towers.AddTower(std::move(parameters));
        towers.Groups.push_back({{&added}});
        // The hash is taken again from the stored tower, so the entry refers to the tower the
        // battle will build, whatever the caller's settings held.
        TowerTemplateSettings entry = settings;
        entry.Tower = added.HashCode;
        Resources::Register(*MakeLaserTowerTemplate(added, entry));
        return added;
    }

    const EnemyKind* walker = nullptr;
};

TEST_F(LaserTowerTemplateTest, ContentEntryGivesTheBeamEffectsCountsAndCurves) {
    TowerParameters parameters = MakeLaserParameters("content_laser");
    parameters.ToolsCount = 2;
    parameters.FireSpeed = 4.0f;
    TowerTemplateSettings settings = Settings(parameters);
    settings.Values = {{"timeVfxCreate", 0.25f}, {"decreaseDamageByCount", 1.0f},
                       {"vfxStartCount", 8.0f},  {"lasersStartCount", 2.0f},
                       {"toolX", 0.0f},          {"toolY", 0.25f}};
    settings.Curves = {{"damageCurve", Curve::Constant(2.0f)}, {"widthCurve", Curve::Constant(0.5f)}};
    settings.Sounds = {{"impactSound", "event:/Towers/Laser/Impact"}};
    const TowerParameters& laser = AddContentLaser(parameters, settings);
    // Unlocked before the battle begins, so that the beams, glows and sparks counted next are made
    // ahead.
    Unlock(laser);
    Begin();
    EXPECT_EQ(AllEffects("content_glow"), 8) << "more than the glows that can be alive at once";
    EXPECT_EQ(units->LasersDisable.size(), 2u);
    EXPECT_EQ(AllEffects("content_end"), 6) << "three end sparks for each beam made ahead";

    LaserTower& tower = BuildLaser(laser, {0.0f, 0.0f});
    EXPECT_EQ(tower.ToolPos(), (Vector2{0.0f, 0.25f}));
    EnemyController& first = Place(*walker, {1.0f, 0.0f}, 1e4f);
    EnemyController& second = Place(*walker, {2.0f, 0.0f}, 1e4f);
    Frames(2); // beams made ahead run from the frame after the tower takes them
    ASSERT_EQ(tower.Lasers().size(), 2u);
    // One tick of 10 x 2 = 20 lands on each enemy, although the entry turns on sharing and two
    // beams are on.
    for (const EnemyController* enemy : {&first, &second}) {
        EXPECT_FLOAT_EQ(Hp(*enemy), 1e4f - 20.0f)
            << "twice the damage on each beam; the share only thins them";
    }
    EXPECT_EQ(std::count(audio->OneShots().begin(), audio->OneShots().end(), "event:/Towers/Laser/Impact"), 2)
        << "the entry's impact sound, once per beam";
    const LineRenderer& line = tower.Lasers().front()->Line();
    EXPECT_FALSE(line.UseWorldSpace()) << "field points, drawn through the field's projection";
    EXPECT_EQ(line.SortingLayer(), FieldLayers::Effects);
    // The share of two beams, 0.75, times the damage curve's 2 and the width curve's 0.5 gives a
    // width of 0.75.
    EXPECT_FLOAT_EQ(line.WidthMultiplier(), 0.75f * 2.0f * 0.5f);
}

TEST_F(LaserTowerTemplateTest, EntryWithoutCurvesDealsItsDamageAndOpensTheBeam) {
    // Short frames give steps fine enough to catch the beam while it is still opening.
    SetFrameTime(0.0625f);
    TowerParameters parameters = MakeLaserParameters("plain_laser");
    parameters.FireSpeed = 16.0f; // a tick every frame
    const TowerParameters& laser = AddContentLaser(parameters, Settings(parameters));
    Begin();
    LaserTower& tower = BuildLaser(laser, {0.0f, 0.0f});
    EnemyController& enemy = Place(*walker, {1.0f, 0.0f}, 1e4f);
    Frames(2);
    const LineRenderer& line = tower.Lasers().front()->Line();
    // Copied now, since the line is a reference and its width grows with the frames that follow.
    const float opening = line.WidthMultiplier();
    Frames(3); // a quarter second into the beam's life
    // Of the five frames the first makes the beam and the other four each deal 10, so 40 is gone.
    EXPECT_FLOAT_EQ(Hp(enemy), 1e4f - 40.0f);
    EXPECT_LT(opening, 1.0f) << "a new beam starts thin";
    EXPECT_FLOAT_EQ(line.WidthMultiplier(), 1.0f);
}

TEST_F(LaserTowerTemplateTest, EntryNamingNoBeamIsAnErrorNamingTheTower) {
    const TowerParameters& tower = towers.AddTower(MakeLaserParameters("beamless"));
    TowerTemplateSettings settings = Settings(tower);
    settings.Effects.erase("laserTemplate");
    try {
        MakeLaserTowerTemplate(tower, settings);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        // The text must name both the tower and the missing key. An exception of an unrelated type
        // would pass this handler by and fail the test.
        EXPECT_NE(std::string(error.what()).find("\"beamless\""), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("laserTemplate"), std::string::npos) << error.what();
    }
}

} // namespace
