// Switching away from the running game and back: the return reminders are written while the player is away
// and taken back on return, not only when the game quits.
#include "core/event_manager.h"
#include "core/saver.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "tests/support/temp_dir.h"

#include "platform/di/project_context.h"
#include "platform/engine/scene.h"
#include "platform/services/notification_service.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

nlohmann::json Scheduled(const TempDir& data) {
    std::ifstream in(data.Path() / LocalNotificationService::FileName);
    if (!in) {
        return nlohmann::json::array();
    }
    return nlohmann::json::parse(in)["scheduled"];
}

TEST(ApplicationFocus, LeavingTheGameSchedulesTheRemindersAndComingBackCancelsThem) {
    EventManager::Clear();
    TempDir data;
    Saver::Open(data.Path()); // a player past the level where the return rewards are offered
    Saver::Save(Saver::PLAYER_LEVEL, 5);
    Saver::Close();
    GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 7});
    runtime.OnApplicationFocus(false); // before the services are up: nothing to tell, nothing breaks
    runtime.Boot();
    Engine& engine = runtime.GetEngine();
    ASSERT_TRUE(engine.RunUntil(
        [&] { return engine.ActiveScene() && engine.ActiveScene()->Name() != SceneNames::FirstScene; }, 600));

    runtime.OnApplicationFocus(false);
    EXPECT_FALSE(Scheduled(data).empty()) << "the player is reminded of the return rewards";
    runtime.OnApplicationFocus(true);
    EXPECT_TRUE(Scheduled(data).empty());
}

} // namespace
