// Game start-up wiring.
#include "scenes/game_runtime.h"

#include "battle/enemy_level_database_settings.h"
#include "core/content_pack.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "progression/notification_manager.h"
#include "scenes/battle_scene.h"
#include "scenes/battle_templates.h"
#include "scenes/first_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/project_context_template.h"
#include "scenes/scene_names.h"

#include "platform/audio/audio_system.h"
#include "platform/di/project_context.h"
#include "platform/engine/math/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/services/game_service.h"
#include "platform/services/localization.h"
#include "platform/services/notification_service.h"
#include "platform/services/review_service.h"
#include "platform/tween/tweens.h"

// The pack is loaded first because the battle templates are built from it, and the member order in
// the class keeps it so. The body then opens the save and the local services, hooks the tweens and
// input into the engine, and registers the scenes. No scene is built here; that waits for Boot or
// a later load.
GameRuntime::GameRuntime(const Options& options)
    : _content(std::make_unique<ContentPack>(ContentPack::Load(options.ContentFolder))),
      _templates(std::make_unique<BattleTemplates>(*_content)) {
    Random::Global().Seed(options.Seed);
    Saver::Open(options.DataFolder);
    // Scheduled notifications are kept beside the save, and so is the record of review prompts.
    NotificationService::Local().SetFolder(options.DataFolder);
    NotificationService::Local().SetOpenedFrom(options.FromNotification);
    ReviewService::Local().SetFolder(options.DataFolder);
    GameService::Local().SetFolder(options.AccountFolder.empty()
                                       ? LocalGameService::DefaultFolder(options.DataFolder)
                                       : options.AccountFolder);
    _localization =
        std::make_unique<::Localization>(options.ContentFolder / "localization", options.DataFolder);
    AudioSystem::Local().Load(_content->Audio);
    _engine->AddFrameHook(FramePhase::AfterUpdate,
                          [] { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    Input::Install(*_engine);
    // A tween keeps a bare pointer to its target, so it has to end when the engine frees that
    // object, or its next update would write to freed memory.
    _engine->SetFreedListener([](const void* target) { Tweens::Kill(target); });
    ProjectContext::SetTemplate(MakeProjectContextTemplate(*_content, *_localization, options.DevMode));
    SceneManager& scenes = _engine->GetSceneManager();
    scenes.RegisterScene(SceneNames::FirstScene, BuildFirstScene);
    scenes.RegisterScene(SceneNames::MainMenu,
                         [this](Scene& scene) { BuildMainMenuScene(scene, *_content, *_localization); });
    // The builder keeps a reference to the level inside the pack, so the list of levels must not
    // grow or be replaced while these scenes can still be loaded.
    for (const EnemyLevelDatabaseSettings& level : _content->Campaign.Levels) {
        scenes.RegisterScene(level.Scene, [this, &level](Scene& scene) {
            if (_battleBuildListener) {
                _battleBuildListener(level);
            }
            BuildBattleScene(scene, level, *_content, *_templates);
        });
    }
}

// Teardown runs against the order of use. Notifications are told of the quit while their container
// still stands, and the IsStarted test keeps EnsureStarted from starting the services just to end
// them.
GameRuntime::~GameRuntime() {
    if (ProjectContext::IsStarted()) {
        if (auto* notifications = ProjectContext::EnsureStarted().TryResolve<NotificationManager>()) {
            notifications->OnApplicationQuit();
        }
    }
    // Tweens end before the engine goes, so none is left pointing at an object freed below.
    Tweens::KillAll();
    // Scenes go before the project container, so no service outlives what it was given.
    _engine.reset();
    ProjectContext::Reset();
    Saver::Close();
    // The audio system outlives this object but was loaded from the pack, which is destroyed only
    // after this body, so it is reset while the pack is still there.
    AudioSystem::Local().Reset();
    ReviewService::Local().SetFolder({});
    GameService::Local().SetFolder({});
    Resources::Clear();
}

void GameRuntime::OnApplicationFocus(bool hasFocus) {
    if (!ProjectContext::IsStarted()) {
        return;
    }
    if (auto* notifications = ProjectContext::EnsureStarted().TryResolve<NotificationManager>()) {
        notifications->OnApplicationFocus(hasFocus);
    }
}

void GameRuntime::SetAudioOutput(AudioOutput* output, std::string silentBecause) {
    AudioSystem::Local().SetOutput(output, std::move(silentBecause));
}

void GameRuntime::Boot() {
    _engine->GetSceneManager().LoadSceneAsync(SceneNames::FirstScene);
}

bool GameRuntime::LoadBattle(const EnemyLevelDatabaseSettings& level, int maxFrames) {
    auto& switcher = ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>();
    Engine& engine = *_engine;
    // Kept only to compare addresses. The switch may free this scene, so it must not be read
    // through.
    const Scene* before = engine.ActiveScene();
    switcher.LoadLevel(&level);
    // An interstitial shown first holds the switch back for a while, so the level's scene being active
    // says nothing until the switch has begun (or the scene has changed): it may be the battle being left.
    bool begun = false;
    return engine.RunUntil(
        [&] {
            // Once true, begun stays true. When a level is restarted from its own battle, the name
            // already matches on the first frame and no switch runs yet, so without this flag the
            // wait would end at once on the old scene.
            begun = begun || switcher.IsSwitchProcess() || engine.ActiveScene() != before;
            return begun && engine.ActiveScene() && engine.ActiveScene()->Name() == level.Scene &&
                   !switcher.IsSwitchProcess();
        },
        maxFrames);
}
