// The next-wave row on a real battle: tapping an enemy's icon pops that kind's statistics up under the row
// for a moment, then the panel goes away by itself.
#include "autoplay/input_driver.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_kind.h"
#include "battle_ui/interface_panel.h"
#include "battle_ui/unit_next_ico.h"
#include "battle_ui/unit_next_icons_container.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "menus/stat_container.h"
#include "menus/stats_panel.h"
#include "scenes/game_runtime.h"
#include "tests/support/temp_dir.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/scene_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The types come back in container order, and the caller compares whole vectors, so a statistic in
// the wrong place fails as surely as a missing one.
std::vector<StatContainer::StatType> Shown(const StatsPanel& panel) {
    std::vector<StatContainer::StatType> types;
    for (const StatContainer* stat : panel.Containers()) {
        if (stat->GetGameObject().ActiveSelf()) {
            types.push_back(stat->Type());
        }
    }
    return types;
}

TEST(NextWaveStatsTest, TappingAnIconPopsItsEnemysStatisticsUpForAMoment) {
    EventManager::Clear();
    // Declared before the runtime so that it is destroyed after it, keeping the directory in place
    // for as long as the runtime uses it.
    TempDir data;
    Saver::Open(data.Path());
    // The finished tutorial step is saved and the saver closed before the runtime is built on the
    // same directory.
    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
    Saver::Close();
    GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 11});
    ASSERT_TRUE(runtime.LoadBattle(runtime.Content().Campaign.Levels.front()));
    Engine& engine = runtime.GetEngine();
    engine.RunFrames(120); // the first wave's icons arrive one by one

    const Container& scene = *SceneContext::ForScene(*engine.ActiveScene());
    InterfacePanel& hud = scene.Resolve<InterfacePanel>();
    const UnitNextIco* icon = nullptr;
    // Icons are reused, so the list can hold inactive ones; the first one active in the hierarchy
    // is something a tap can reach.
    for (const UnitNextIco* candidate : hud.UnitNextIconsContainer().Icons()) {
        if (candidate->GetGameObject().ActiveInHierarchy()) {
            icon = candidate;
            break;
        }
    }
    ASSERT_NE(icon, nullptr) << "the first wave shows its enemies";
    Transform* statsObject = hud.GetTransform().Find("SafeArea/NextWaveStats");
    ASSERT_NE(statsObject, nullptr);
    const StatsPanel& stats = *statsObject->GetGameObject().GetComponent<StatsPanel>();
    // The panel must start hidden, or finding it active after the tap would prove nothing.
    EXPECT_FALSE(stats.GetGameObject().ActiveSelf());

    InputDriver(engine).Tap(icon->GetGameObject());
    engine.RunFrames(30);
    EXPECT_TRUE(stats.GetGameObject().ActiveSelf());
    std::vector<StatContainer::StatType> wanted;
    // The expected types are derived from the tapped enemy's own parameters, so the test holds
    // whichever kind the content puts first.
    for (const auto& [type, value] : EnemyController::GetStats(icon->Enemy()->Parameters)) {
        wanted.push_back(type);
    }
    EXPECT_EQ(Shown(stats), wanted);

    engine.RunFrames(4 * 60);
    EXPECT_FALSE(stats.GetGameObject().ActiveSelf()) << "the panel hides itself after its pop-up";
    // The event manager is shared by the whole process, so it is cleared at both ends to keep
    // handlers from reaching another test.
    EventManager::Clear();
}

} // namespace
