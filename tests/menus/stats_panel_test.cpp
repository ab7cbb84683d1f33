// The shared statistic widgets: value texts of a statistic, containers reused between towers, level stars
// and kind markers of the upgrade icons, and the pop-up of the enemy statistics on real time.
#include "menus/stat_container.h"
#include "menus/stats_panel.h"
#include "menus/update_ico.h"

#include "battle/enemy_parameters.h"
#include "towers/tower_groups_database.h"

#include "platform/di/container.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/scene.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using StatType = StatContainer::StatType;

// Builds the statistic and icon widgets in a bare engine, without a project, and reads back their
// sprites, texts and active flags. A container shows one statistic, a panel fills a row of them
// made from a template, and the upgrade icon adds stars and target markers from the tower
// database. Widgets are injected and configured before their first value is set, and later values
// reuse the objects made earlier, so hidden leftovers matter as much as shown ones. Time moves in
// frames of 1/100 s, which makes Second the number of frames in one second.
constexpr int Second = 100;

// Adds the image to the root and then the children Title and Value. That order is relied on:
// ValueText takes child 1 as the value. Only the icons and titles that the tests look at are
// filled in.
StatContainer::Settings StatSettings(GameObject& root) {
    StatContainer::Settings settings;
    settings.DamageBallisticIco = "ico_damage_ballistic";
    settings.EnemyBallisticArmorIco = "ico_armor_ballistic";
    settings.EnemyTypeAirIco = "ico_air";
    settings.EnemyTypeGroundIco = "ico_ground";
    settings.DamageText = "Damage";
    settings.EnemyArmorText = "Armour";
    settings.EnemyTypeText = "Type";
    settings.Ico = &root.AddComponent<Image>();
    settings.Title = &root.CreateChild("Title").AddComponent<Text>();
    settings.Value = &root.CreateChild("Value").AddComponent<Text>();
    return settings;
}

// Holds the engine, the container and the statistic template shared by the widget tests, and moves
// the tweens along with the frames.
class StatsWidgetsTest : public testing::Test {
protected:
    StatsWidgetsTest() {
        // Fixes the length of a frame at 0.01 s, so that a number of frames stands for an exact
        // time.
        engine.GetTime().fixedStep = 1.0f / Second;
        // Tweens advance only when they are updated, so without this hook the pop-up would stay at
        // scale 0. Both times are passed because a tween may run on unscaled time while the time
        // scale is 0.
        engine.AddFrameHook(FramePhase::AfterUpdate,
                            [] { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
        // Bound before any widget is injected, so that the tower database can be resolved from the
        // container.
        container.BindInstance(towers);
    }
    // Tweens are kept outside the fixture. They are ended in the destructor body, which runs
    // before the members and thus before the engine whose objects they move.
    ~StatsWidgetsTest() override { Tweens::KillAll(); }

    static const Text& ValueText(const StatContainer& stat) {
        return *stat.GetTransform().GetChild(1).GetGameObject().GetComponent<Text>();
    }

    // The order of these members counts: the container is built from the engine's scene, so the
    // engine comes first and is destroyed last.
    Engine engine;
    TowerGroupsDatabase towers;
    Container container{engine.ProjectScene(), nullptr};
    // Configures every container at its creation, so those made by a panel have the same layout as
    // those the tests build by hand.
    Template statTemplate{"Stat", HashCode("Stat"), [](GameObject& root) {
                              root.AddComponent<StatContainer>().Configure(StatSettings(root));
                          }};
};

struct ValueCase {
    float Value;
    int Multiplier;
    StatType Type;
    const char* Shown;
};

class StatValueTest : public StatsWidgetsTest, public testing::WithParamInterface<ValueCase> {};

// The choice looks at the decimal before rounding, while the text itself is rounded. 2.96 has a 9
// there, so one decimal is written and rounds up to 3.0; 3.04 has a 0 there, so it becomes plain
// 3.
TEST_P(StatValueTest, WritesOneDecimalOnlyWhenTheFirstDecimalIsNotZero) {
    GameObject& object = engine.ProjectScene().CreateGameObject("Stat");
    StatContainer& stat = object.AddComponent<StatContainer>();
    stat.Configure(StatSettings(object));
    stat.Set(GetParam().Type, GetParam().Value, GetParam().Multiplier);
    EXPECT_EQ(ValueText(stat).GetText(), GetParam().Shown);
}

// A multiplier above 1 is written in front, as in 2x12, and a multiplier of 1 is left out.
// Ballistic armour gets a percent sign. The multiplier and the decimal rule combine in 3x0.5.
INSTANTIATE_TEST_SUITE_P(Table, StatValueTest,
                         testing::Values(ValueCase{2.5f, 1, StatType::DamageBallistic, "2.5"},
                                         ValueCase{3.0f, 1, StatType::DamageBallistic, "3"},
                                         ValueCase{12.0f, 2, StatType::DamageBallistic, "2x12"},
                                         ValueCase{25.0f, 1, StatType::EnemyBallisticArmor, "25%"},
                                         ValueCase{2.96f, 1, StatType::Speed, "3.0"},
                                         ValueCase{3.04f, 1, StatType::Speed, "3"},
                                         ValueCase{0.5f, 3, StatType::Radius, "3x0.5"}));

TEST_F(StatsWidgetsTest, EnemyTypeShowsItsIconAndNoValue) {
    GameObject& object = engine.ProjectScene().CreateGameObject("Stat");
    StatContainer& stat = object.AddComponent<StatContainer>();
    const StatContainer::Settings settings = StatSettings(object);
    stat.Configure(settings);
    // For this type the number is not a quantity but picks the kind: 1 gives the air icon. The
    // value text is hidden rather than emptied.
    stat.Set(StatType::EnemyType, 1.0f, 1);
    EXPECT_EQ(settings.Ico->GetSprite(), "ico_air");
    EXPECT_EQ(settings.Title->GetText(), "Type");
    EXPECT_FALSE(settings.Value->GetGameObject().ActiveSelf());
    // The same container now takes an ordinary statistic, so the value hidden by the enemy type
    // has to come back.
    stat.Set(StatType::DamageBallistic, 4.0f, 1);
    EXPECT_EQ(settings.Ico->GetSprite(), "ico_damage_ballistic");
    EXPECT_TRUE(settings.Value->GetGameObject().ActiveSelf());
}

TEST_F(StatsWidgetsTest, PanelReusesContainersAndHidesTheExtraOnes) {
    GameObject& object = engine.ProjectScene().CreateGameObject("Stats");
    StatsPanel& panel = object.AddComponent<StatsPanel>();
    panel.Inject(container);
    panel.Configure({statTemplate});
    panel.SetStats(
        {{StatType::DamageBallistic, {12, 2}}, {StatType::Speed, {1.5f, 1}}, {StatType::Radius, {4, 1}}});
    ASSERT_EQ(panel.Containers().size(), 3u);
    EXPECT_EQ(ValueText(*panel.Containers()[0]).GetText(), "2x12");

    // One statistic after three: the first container is given the new type, and the other two stay
    // in the list but are hidden. Code that walks Containers() must therefore check which ones are
    // active.
    panel.SetStats({{StatType::DamageEnergy, {3, 1}}});
    ASSERT_EQ(panel.Containers().size(), 3u);
    EXPECT_EQ(panel.Containers()[0]->Type(), StatType::DamageEnergy);
    EXPECT_TRUE(panel.Containers()[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel.Containers()[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel.Containers()[2]->GetGameObject().ActiveSelf());
}

TEST_F(StatsWidgetsTest, PopUpGrowsWaitsAndHidesOnRealTime) {
    Time::SetTimeScale(0.0f); // a paused battle does not stop it
    GameObject& object = engine.ProjectScene().CreateGameObject("Stats");
    StatsPanel& panel = object.AddComponent<StatsPanel>();
    panel.Inject(container);
    panel.Configure({statTemplate, 1.2f, 0.2f, 0.13f, 2.0f});
    panel.SetAndShow({{StatType::EnemySpeed, {1, 1}}});
    // The scale drops to 0 within the call, before any frame has run, so the panel does not flash
    // at full size.
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 0.0f);
    // 20 frames are 0.2 s, the growth time configured above, so the scale is read at its peak of
    // 1.2.
    engine.RunFrames(Second / 5);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.2f, 1e-4f);
    // At 1.2 s in total the scale has settled at 1 and the panel is still waiting.
    engine.RunFrames(Second);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(object.ActiveSelf());
    // At 3.2 s in total the wait is over and the panel has switched itself off.
    engine.RunFrames(2 * Second);
    EXPECT_FALSE(object.ActiveSelf());
    // The time scale is global, so it is put back for the tests that follow.
    Time::SetTimeScale(1.0f);
}

// Adds a chain of three towers and a configured icon. The chain gives each tower its level, and
// the target kinds of the first and last tower decide the markers.
class UpdateIcoTest : public StatsWidgetsTest {
protected:
    UpdateIcoTest() {
        TowerGroupDatabase& group = towers.Groups.emplace_back();
        std::vector<TowerParameters*> chain;
        for (const char* id : {"gun_1", "gun_2", "gun_3"}) {
            TowerParameters parameters;
            parameters.Id = id;
            parameters.HashCode = HashCode(id);
            parameters.Ico = std::string("ico_") + id;
            // The address is kept while further towers are added, so AddTower has to return
            // references that stay valid as the database grows.
            chain.push_back(&towers.AddTower(std::move(parameters)));
            group.Towers.push_back(chain.back());
        }
        // These links make the levels: gun_1 leads to gun_2 and that to gun_3, which gives gun_3
        // three stars and gun_1 one.
        chain[0]->NextTowers = {chain[1]};
        chain[1]->NextTowers = {chain[2]};
        chain[0]->EnemyTypeToSearchPriority = {EnemyType::Water, EnemyType::Ground};
        chain[2]->EnemyTypeToSearchPriority = {EnemyType::Air, EnemyType::Ground};
        gun1 = chain[0];
        gun3 = chain[2];

        GameObject& object = engine.ProjectScene().CreateGameObject("Ico");
        settings.Ico = &object.AddComponent<Image>();
        settings.LevelContainer = &object.CreateChild("Stars").GetTransform();
        settings.LevelStarTemplate = starTemplate;
        settings.AirType = &object.CreateChild("Air");
        settings.GroundType = &object.CreateChild("Ground");
        settings.RadiusAreaIncIco = "ico_aura_radius_up";
        settings.RadiusIncAreaIco = "ico_aura_gives_radius";
        settings.X2SpeedSkillIco = "ico_speed_skill";
        ico = &object.AddComponent<UpdateIco>();
        ico->Inject(container);
        ico->Configure(settings);
    }
    // Counts active stars only, since surplus stars are hidden and remain children of the
    // container.
    int ShownStars() const {
        int shown = 0;
        for (const Transform* star : settings.LevelContainer->Children()) {
            shown += star->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    Template starTemplate{"Star", HashCode("Star"), [](GameObject&) {}};
    UpdateIco::Settings settings;
    UpdateIco* ico = nullptr;
    const TowerParameters* gun1 = nullptr;
    const TowerParameters* gun3 = nullptr;
};

TEST_F(UpdateIcoTest, StarsFollowTheChainLevelAndMarkersTheTargetKinds) {
    ico->Set(*gun3);
    EXPECT_EQ(settings.Ico->GetSprite(), "ico_gun_3");
    EXPECT_EQ(ShownStars(), 3);
    EXPECT_TRUE(settings.AirType->ActiveSelf());
    EXPECT_TRUE(settings.GroundType->ActiveSelf());

    ico->Set(*gun1);
    // Going from three stars to one removes none: three children remain, of which one is shown.
    EXPECT_EQ(settings.LevelContainer->ChildCount(), 3);
    EXPECT_EQ(ShownStars(), 1);
    EXPECT_FALSE(settings.AirType->ActiveSelf()); // water has no marker
    EXPECT_TRUE(settings.GroundType->ActiveSelf());
    EXPECT_EQ(ico->Parameters().Id, "gun_1");
}

TEST_F(UpdateIcoTest, UpgradeTypesShowTheirIconsAndOthersKeepTheIcon) {
    ico->Set(AbilityTypes::RadiusAreaInc);
    EXPECT_EQ(settings.Ico->GetSprite(), "ico_aura_radius_up");
    // RadiusArea and RadiusAreaInc have icons of their own, and the settings' field names are easy
    // to swap: RadiusArea takes RadiusIncAreaIco, RadiusAreaInc takes RadiusAreaIncIco.
    ico->Set(AbilityTypes::RadiusArea);
    EXPECT_EQ(settings.Ico->GetSprite(), "ico_aura_gives_radius");
    ico->Set(AbilityTypes::X2SpeedSkillUpdate);
    EXPECT_EQ(settings.Ico->GetSprite(), "ico_speed_skill");
    // This type has no icon, so the sprite from the call before must remain. The check depends on
    // the speed skill having been set just above.
    ico->Set(AbilityTypes::NewTower);
    EXPECT_EQ(settings.Ico->GetSprite(), "ico_speed_skill");
    EnemyParameters enemy;
    enemy.Ico = "ico_enemy_tank";
    ico->Set(enemy);
    EXPECT_EQ(settings.Ico->GetSprite(), "ico_enemy_tank");
    ico->SetType(EnemyType::Air);
    EXPECT_TRUE(settings.AirType->ActiveSelf());
    EXPECT_FALSE(settings.GroundType->ActiveSelf());
}

} // namespace
