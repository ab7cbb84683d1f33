// Bringing the game up at its main menu, and reaching its parts.
#include "tests/support/main_menu_fixture.h"

#include "autoplay/input_driver.h"
#include "battle/enemy_level_database_settings.h"
#include "core/application_quit.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "menus/main_menu/main_menu_manager.h"
#include "menus/popup.h"
#include "menus/popup_manager.h"
#include "progression/level_stats_data.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"

#include <stdexcept>

// Starts each test without event subscriptions or a quit handler, boots the game on a save in a
// temporary folder and then works it through the scene tree and the input layer. A boot must come
// before the accessors, which dereference the runtime it creates. The part lookups throw an
// exception naming the missing path or popup, so a changed layout fails with a readable message.
void MainMenuFixture::SetUp() {
    EventManager::Clear();
    ApplicationQuit::SetHandler(nullptr);
}

void MainMenuFixture::TearDown() {
    // Destroyed before the events are cleared, so subscriptions left over from the game's shutdown
    // go as well.
    runtime.reset();
    EventManager::Clear();
}

void MainMenuFixture::BootReturningPlayer(int levelsWon) {
    // The pack is loaded separately because the records need the levels' own hash codes and no
    // runtime exists yet to ask.
    const ContentPack content = ContentPack::Load(TD_CONTENT_DIR);
    Saver::Open(data.Path());
    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
    std::vector<LevelStatsData> records;
    for (int i = 0; i < levelsWon; ++i) {
        // Levels count as won from the start of the campaign; asking for more than it has makes
        // at() throw std::out_of_range.
        const EnemyLevelDatabaseSettings& level = content.Campaign.Levels.at(static_cast<std::size_t>(i));
        records.push_back({level.HashCode, 15, 20, 100, 50, 1500 + i, false, level.LeaderboardId});
    }
    if (!records.empty()) {
        Saver::Save(Saver::PLAYER_LEVELS_DATA, records);
    }
    // The store is released before Boot creates the runtime on the same folder.
    Saver::Close();
    Boot();
}

void MainMenuFixture::Boot() {
    runtime = std::make_unique<GameRuntime>(
        GameRuntime::Options{data.Path(), TD_CONTENT_DIR, 3, std::nullopt, devMode});
    runtime->Boot();
    Engine& engine = runtime->GetEngine();
    // A failed ASSERT returns from this function only: the test is marked as failed and
    // FinishSwitch is skipped, but the caller carries on.
    ASSERT_TRUE(engine.RunUntil(
        [&] { return engine.ActiveScene() && engine.ActiveScene()->Name() == SceneNames::MainMenu; },
        60 * 20));
    FinishSwitch();
}

void MainMenuFixture::FinishSwitch() {
    Engine& engine = GetEngine();
    // Only the switcher is asked, so this also serves switches that end in a scene other than the
    // main menu.
    ASSERT_TRUE(engine.RunUntil([] { return !Switcher().IsSwitchProcess(); }, 60 * 20));
    // The level list settles and the popups finish opening.
    engine.RunFrames(60);
}

Engine& MainMenuFixture::GetEngine() const {
    return runtime->GetEngine();
}

PopupManager& MainMenuFixture::Popups() {
    return ProjectContext::EnsureStarted().Resolve<PopupManager>();
}

SceneSwitchManager& MainMenuFixture::Switcher() {
    return ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>();
}

// Looked up on each call instead of being kept, since a scene switch can replace the menu.
MainMenuManager& MainMenuFixture::Menu() const {
    const Scene* scene = GetEngine().ActiveScene();
    if (!scene || scene->Name() != SceneNames::MainMenu) {
        throw std::runtime_error("the main menu is not the active scene");
    }
    return SceneContext::ForScene(*scene)->Resolve<MainMenuManager>();
}

GameObject& MainMenuFixture::MenuPart(const std::string& path) const {
    Transform& root = Menu().GetTransform();
    Transform* found = root.Find(path);
    if (!found) {
        throw std::runtime_error("the main menu has no " + path);
    }
    return found->GetGameObject();
}

GameObject& MainMenuFixture::PopupPart(std::string_view kind, const std::string& path) {
    Popup* popup = Popups().LastPopup(kind);
    if (!popup) {
        throw std::runtime_error("no " + std::string(kind) + " is open");
    }
    Transform* found = popup->GetTransform().Find(path);
    if (!found) {
        throw std::runtime_error(std::string(kind) + " has no " + path);
    }
    return found->GetGameObject();
}

void MainMenuFixture::Tap(const GameObject& element) const {
    InputDriver(GetEngine()).Tap(element);
}

void MainMenuFixture::PressEscape() const {
    Engine& engine = GetEngine();
    // Press and release are fed in separate frames, so the game steps once with the key down
    // before it sees it go up.
    Input::Feed(InputEvent::KeyDown(KeyCode::Escape));
    engine.Step();
    Input::Feed(InputEvent::KeyUp(KeyCode::Escape));
    engine.Step();
}

std::vector<std::string> MainMenuFixture::VisibleTexts() const {
    std::vector<std::string> texts;
    const auto collect = [&texts](const Transform& root) {
        std::vector<Text*> found;
        root.GetGameObject().GetComponentsInChildren<Text>(found);
        for (const Text* text : found) {
            // Hidden and empty texts are dropped here. The scene's texts come before those of the
            // popups, and a wording shown twice is listed twice.
            if (text->IsActiveAndEnabled() && !text->GetText().empty()) {
                texts.push_back(text->GetText());
            }
        }
    };
    for (const Transform* root : GetEngine().ActiveScene()->Roots()) {
        collect(*root);
    }
    for (const Popup* popup : Popups().ActivePopups()) {
        collect(popup->GetTransform());
    }
    return texts;
}
