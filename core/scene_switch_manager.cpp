// Scene switching behind the loading picture. Every animation here runs on unscaled time, so a paused battle
// (time scale 0) does not hold a switch.
#include "core/scene_switch_manager.h"

#include "battle/enemy_levels_database_settings.h"
#include "battle_ui/tips_controller.h"
#include "core/settings_checks.h"
#include "menus/popup_manager.h"
#include "progression/ad_manager.h"
#include "services/audio_manager.h"

#include "platform/di/container.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_tweens.h"

#include <stdexcept>

// Carries a scene change from request to finished fade-out. The Load methods check that the scene
// is registered and pass it to Switch, LoadLevel after an advert if that service exists. Switch
// shows the picture, fades it in and calls StartLoad, whose completion leads through OnSceneLoaded
// to FinishSwitch. With no loading screen set, Switch starts the load directly and the fades and
// waits drop out. The canvas being enabled marks a running switch; a flag stands in when there is
// no canvas.
void SceneSwitchManager::Inject(const Container& container) {
    _levels = &container.Resolve<EnemyLevelsDatabaseSettings>();
    // The audio and popup services join the project context as they land; a switch goes on without them.
    _audioManager = container.TryResolve<AudioManager>();
    _popupManager = container.TryResolve<PopupManager>();
    _adManager = container.TryResolve<AdManager>();
}

// The names are checked by RequireScene at each request, not here. While a scene with the first
// name is active, switches skip the extra wait and show no tip.
void SceneSwitchManager::SetScenes(std::string firstScene, std::string mainMenu) {
    _firstScene = std::move(firstScene);
    _mainMenu = std::move(mainMenu);
}

void SceneSwitchManager::Configure(const Settings& settings) {
    SettingsChecks::RequireSeconds("SceneSwitchManager::Configure",
                                   {{"WaitBeforeLoadTime", settings.WaitBeforeLoadTime},
                                    {"WaitAfterLoadTime", settings.WaitAfterLoadTime},
                                    {"TweenTime", settings.TweenTime},
                                    {"TipCloseTweenTime", settings.TipCloseTweenTime}});
    _waitBeforeLoadTime = settings.WaitBeforeLoadTime;
    _waitAfterLoadTime = settings.WaitAfterLoadTime;
    _tweenTime = settings.TweenTime;
    _tipCloseTweenTime = settings.TipCloseTweenTime;
}

void SceneSwitchManager::SetLoadingScreen(const LoadingScreen& screen) {
    // Missing Tips only turns tips off. The other three are required together because HasPicture
    // tests the canvas alone before both groups are used.
    if (!screen.Canvas || !screen.Picture || !screen.Tip) {
        throw std::invalid_argument("SceneSwitchManager::SetLoadingScreen on \"" + GetGameObject().Name() +
                                    "\": the canvas and both canvas groups are needed");
    }
    _canvas = screen.Canvas;
    _canvasGroup = screen.Picture;
    _canvasGroupTip = screen.Tip;
    _tipsController = screen.Tips;
}

void SceneSwitchManager::LoadFirstScene(Callback callback) {
    RequireScene(_firstScene);
    Switch(_firstScene, 0.0f, std::move(callback), nullptr);
}

void SceneSwitchManager::LoadMainMenu(Callback callback) {
    RequireScene(_mainMenu);
    _level = nullptr;
    Switch(_mainMenu, IsFirstSceneActive() ? 0.0f : _waitBeforeLoadTime, std::move(callback), nullptr);
}

// The advert service may show an interstitial first; it continues with the load when done, or at once.
void SceneSwitchManager::LoadLevel(const EnemyLevelDatabaseSettings* level, Callback callback) {
    if (!level) {
        if (!_levels || _levels->Levels.empty()) {
            Log::Error("SceneSwitchManager: the campaign has no levels; loading the main menu instead");
            LoadMainMenu(std::move(callback));
            return;
        }
        level = &_levels->Levels.front();
    }
    // Checked before the advert, so an unregistered scene throws to the caller and no advert is
    // shown for it.
    RequireScene(level->Scene);
    if (!_adManager) {
        StartLevelSwitch(*level, std::move(callback));
        return;
    }
    // The advert may outlast this component, so its callback holds a reference it can test instead
    // of `this`. `level` travels as a plain pointer and must stay alive until then.
    const ObjectRef<SceneSwitchManager> self(this);
    _adManager->ShowInterstitial([self, level, callback = std::move(callback)] {
        if (SceneSwitchManager* switcher = self.Get()) {
            switcher->StartLevelSwitch(*level, callback);
        }
    });
}

void SceneSwitchManager::StartLevelSwitch(const EnemyLevelDatabaseSettings& level, Callback callback) {
    // Set once the advert is over, so until then Level() still gives the previous level. Only the
    // address is kept: the settings object must outlive its use through Level().
    _level = &level;
    Switch(level.Scene, IsFirstSceneActive() ? 0.0f : _waitBeforeLoadTime, std::move(callback), nullptr);
}

void SceneSwitchManager::LoadTestLevel(const EnemyLevelDatabaseSettings& level, Callback callback) {
    RequireScene(level.Scene);
    _level = &level;
    Switch(level.Scene, 0.0f, nullptr, std::move(callback));
}

bool SceneSwitchManager::IsSwitchProcess() const {
    if (const Canvas* canvas = _canvas.Get()) {
        return canvas->IsEnabled();
    }
    return _isSwitchProcess;
}

void SceneSwitchManager::OnDisable() {
    // Both sequences hold callbacks that capture `this`. Killing _open before its callback has run
    // also means the pending load does not start.
    _open.Kill();
    _close.Kill();
}

void SceneSwitchManager::ShowPicture() {
    if (_audioManager) {
        _audioManager->StopAllInstances();
    }
    if (!HasPicture()) {
        _isSwitchProcess = true;
        return;
    }
    // A switch asked for while the previous one's picture is still up keeps it up, from where it is.
    _close.Kill();
    if (!_canvas->IsEnabled()) {
        _canvas->SetEnabled(true);
        // Cleared only when the canvas was off; doing it to a visible picture would uncover the
        // scene behind it for a moment.
        _canvasGroup->SetAlpha(0.0f);
        _canvasGroupTip->SetAlpha(0.0f);
    }
    // No tip on the way out of the first scene: the player has seen nothing of the game yet.
    TipsController* tips = _tipsController.Get();
    const bool showTip = tips && !IsFirstSceneActive() && tips->Init() > 0;
    if (showTip) {
        tips->SetRandom();
    }
    _canvasGroupTip->GetGameObject().SetActive(showTip);
}

void SceneSwitchManager::Switch(const std::string& scene, float wait, Callback onStarted, Callback onLoaded) {
    ShowPicture();
    if (!HasPicture()) {
        StartLoad(scene, onStarted, std::move(onLoaded));
        return;
    }
    // A request during the fade-in replaces the earlier one, whose load has not started and whose
    // callbacks are dropped.
    _open.Kill();
    _open = Sequence::Create();
    _open.Append(DoFade(*_canvasGroup, 1.0f, _tweenTime)).Join(DoFade(*_canvasGroupTip, 1.0f, _tweenTime));
    // With the default times, a main menu request from a battle fades for 1 s, waits 1 s and loads
    // at 2 s. From the first scene `wait` is 0 and the load starts at 1 s.
    if (wait > 0.0f) {
        _open.AppendInterval(wait);
    }
    _open.AppendCallback([this, scene, onStarted = std::move(onStarted), onLoaded = std::move(onLoaded)] {
        StartLoad(scene, onStarted, onLoaded);
    });
    _open.SetUpdate(true);
}

void SceneSwitchManager::StartLoad(const std::string& scene, const Callback& onStarted, Callback onLoaded) {
    const ObjectRef<SceneSwitchManager> self(this);
    Engine::Current().GetSceneManager().LoadSceneAsync(scene, [self, onLoaded = std::move(onLoaded)] {
        if (SceneSwitchManager* switcher = self.Get()) {
            switcher->OnSceneLoaded(onLoaded);
        }
    });
    if (onStarted) {
        onStarted();
    }
}

void SceneSwitchManager::OnSceneLoaded(const Callback& onLoaded) {
    // Runs while IsSwitchProcess is still true and before the fade-out begins.
    if (onLoaded) {
        onLoaded();
    }
    if (!HasPicture()) {
        FinishSwitch();
        return;
    }
    _close.Kill();
    _close = Sequence::Create();
    // With the default times the picture holds for 1 s, the tip is gone at 1.5 s and the picture
    // at 2 s, when FinishSwitch runs.
    _close.AppendInterval(_waitAfterLoadTime)
        .Append(DoFade(*_canvasGroup, 0.0f, _tweenTime))
        .Join(DoFade(*_canvasGroupTip, 0.0f, _tipCloseTweenTime))
        .AppendCallback([this] { FinishSwitch(); })
        .SetUpdate(true);
}

void SceneSwitchManager::FinishSwitch() {
    // The switch is marked finished before the popup call below, so IsSwitchProcess already gives
    // false there.
    if (HasPicture()) {
        _canvas->SetEnabled(false);
        _canvasGroup->SetAlpha(0.0f);
        _canvasGroupTip->SetAlpha(0.0f);
    } else {
        _isSwitchProcess = false;
    }
    // The popup service decides whether the review prompt is due.
    if (_popupManager) {
        _popupManager->ShowInAppReview();
    }
}

bool SceneSwitchManager::IsFirstSceneActive() const {
    const Scene* active = Engine::Current().ActiveScene();
    return active && active->Name() == _firstScene;
}

void SceneSwitchManager::RequireScene(const std::string& scene) const {
    if (!Engine::Current().GetSceneManager().HasScene(scene)) {
        throw std::invalid_argument("SceneSwitchManager: no scene named \"" + scene + "\" is registered");
    }
}
