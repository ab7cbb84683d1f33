// Every scene switch goes through here, behind the loading picture: it fades the picture in, loads the scene,
// fades it out again, and remembers the level being played for the battle scene to read.
#pragma once

#include "core/loading_screen_builder.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/tween/sequence.h"

#include <functional>
#include <string>

class AdManager;
class AudioManager;
class Canvas;
class CanvasGroup;
class EnemyLevelDatabaseSettings;
class EnemyLevelsDatabaseSettings;
class PopupManager;
class TipsController;

class SceneSwitchManager : public Component {
public:
    using Callback = std::function<void()>;

    // Editor values of the service's template, in seconds.
    struct Settings {
        float WaitBeforeLoadTime = 1.0f;
        float WaitAfterLoadTime = 1.0f;
        float TweenTime = 1.0f;
        float TipCloseTweenTime = 0.5f;
    };

    void Inject(const Container& container) override;
    // Scene references of the service's template.
    void SetScenes(std::string firstScene, std::string mainMenu);
    // Throws std::invalid_argument for a negative or non-finite time.
    void Configure(const Settings& settings);
    // The picture switches are shown behind. Without one (tools and tests that build no interface) a switch
    // has nothing to show or wait behind and loads at once. Throws std::invalid_argument for an incomplete
    // screen.
    void SetLoadingScreen(const LoadingScreen& screen);

    // The callbacks run as soon as the new scene has started loading. Each throws std::invalid_argument,
    // before anything is shown, for a scene that is not registered.
    void LoadFirstScene(Callback callback = nullptr);
    void LoadMainMenu(Callback callback = nullptr);
    // With no level, the first level of the campaign.
    void LoadLevel(const EnemyLevelDatabaseSettings* level, Callback callback = nullptr);
    // The developer test save's way in: no extra wait and no advert; the callback runs once the scene has
    // loaded.
    void LoadTestLevel(const EnemyLevelDatabaseSettings& level, Callback callback);

    const EnemyLevelDatabaseSettings* Level() const { return _level; }
    // From the moment the picture shows until its fade-out has finished.
    bool IsSwitchProcess() const;
    const std::string& FirstScene() const { return _firstScene; }
    const std::string& MainMenu() const { return _mainMenu; }

protected:
    void OnDisable() override;

private:
    void StartLevelSwitch(const EnemyLevelDatabaseSettings& level, Callback callback);
    void ShowPicture();
    // Shows the picture, fades it in, waits, then starts loading; onStarted runs when loading has started,
    // onLoaded when the scene is up.
    void Switch(const std::string& scene, float wait, Callback onStarted, Callback onLoaded);
    void StartLoad(const std::string& scene, const Callback& onStarted, Callback onLoaded);
    void OnSceneLoaded(const Callback& onLoaded);
    void FinishSwitch();
    bool HasPicture() const { return static_cast<bool>(_canvas); }
    bool IsFirstSceneActive() const;
    void RequireScene(const std::string& scene) const;

    const EnemyLevelsDatabaseSettings* _levels = nullptr;
    AudioManager* _audioManager = nullptr;
    PopupManager* _popupManager = nullptr;
    AdManager* _adManager = nullptr;

    ObjectRef<Canvas> _canvas;
    ObjectRef<CanvasGroup> _canvasGroup;
    ObjectRef<CanvasGroup> _canvasGroupTip;
    ObjectRef<TipsController> _tipsController;
    float _waitBeforeLoadTime = 1.0f;
    float _waitAfterLoadTime = 1.0f;
    float _tweenTime = 1.0f;
    float _tipCloseTweenTime = 0.5f;
    std::string _firstScene = "FirstScene";
    std::string _mainMenu = "MainMenu";
    const EnemyLevelDatabaseSettings* _level = nullptr;
    Sequence _open;
    Sequence _close;
    // Without a picture: from the request until the scene is up.
    bool _isSwitchProcess = false;
};
