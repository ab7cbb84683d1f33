// The music of the menus and battles, the battle-state music parameters, one-shot sounds and the sustained
// sounds other objects own (beams, planes, counters), all played through the audio middleware. It also keeps
// what it was asked to play, so that the rest of the game and its tests can see it.
#pragma once

#include "battle/battle_state.h"

#include "platform/engine/component.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/object_ref.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class AudioInstance;
class AudioSystem;

// How a sustained sound ends: letting its fade-out play, or cut at once.
enum class AudioStopMode { AllowFadeout, Immediate };
enum class AudioPlayback { Stopped, Playing, FadingOut };

class AudioManager : public Component {
public:
    AudioManager();
    ~AudioManager() override;

    // The middleware the sounds go to; the game's own unless a test gives another. Set before creation.
    void UseAudioSystem(AudioSystem& system) { _system = &system; }

    // The main menu's track.
    void SetMainMenuMusic(const std::string& music);
    // The two player switches, kept in the store (a switch never set is on).
    void SetEffectsVca(bool value);
    void SetMusicVca(bool value);
    bool IsEffectsOn() const;
    bool IsMusicOn() const;
    // The two volume sliders, from 0 to 1, kept in the store (a level never set is full). A group plays at
    // its level while its switch is on and is silent while it is off. Set stores the level; Apply only hears
    // it, for a slider still being dragged.
    void SetEffectsLevel(float level);
    void SetMusicLevel(float level);
    void ApplyEffectsLevel(float level);
    void ApplyMusicLevel(float level);
    float EffectsLevel() const;
    float MusicLevel() const;
    // Volumes of the "vca:/Effects" and "vca:/Music" groups: the level while the switch is on, else 0.
    float EffectsVolume() const { return _effectsVolume; }
    float MusicVolume() const { return _musicVolume; }
    // One battle track and the battle's ambience; every battle-state parameter starts at 0.
    void SetLevelMusic(const std::string& music, const std::string& ambient);
    // Win raises "Win", a loss raises "Losing", a running battle raises "Battle" and clears "Losing".
    void OnBattleStateChanged(BattleState state);
    // The scene-switch curtain is up: menu music, battle track and ambience end.
    void StopAllInstances();
    // A fire-and-forget sound (clicks, hits) at the origin or at a world position; an empty path is silent.
    void PlayOneShot(const std::string& path);
    void PlayOneShot(const std::string& path, Vector3 position);
    // How many of the latest one-shots are kept.
    static constexpr std::size_t KeptOneShots = 256;
    // The latest one-shots played (at most KeptOneShots), oldest first.
    const std::vector<std::string>& OneShots() const { return _oneShots; }

    // A sustained sound of the event path, heard from position, not yet started. An empty path gives a handle
    // that holds no sound, so owners need not test for it.
    AudioInstance CreateInstance(const std::string& path, Vector3 position);
    // Sustained sounds created and not yet released.
    int InstanceCount() const { return static_cast<int>(_instances.size()); }

    // Event paths of what is playing; empty when nothing is.
    const std::string& MainMenuMusic() const { return _mainMenuMusicInstance.Path; }
    const std::string& LevelMusic() const { return _levelMusicInstance.Path; }
    const std::string& LevelAmbient() const { return _levelAmbientInstance.Path; }
    // A global parameter never set reads 0, as the middleware starts them.
    float GetGlobalParameter(std::string_view name) const;
    // Where the battle is heard from, in world space; a sound halfWidth to the side is panned fully.
    void SetListener(Vector3 position, float halfWidth);
    // Parameters the music follows besides the battle states (the battle speed sets "Scale" and "Pause").
    void SetGlobalParameter(const std::string& name, float value);

protected:
    // Both volume groups from the stored switches (writing them on a first start), and one line saying where
    // the sound goes.
    void Awake() override;
    // The middleware's clock runs on real time, so fades end while the battle is paused.
    void Update() override;

private:
    friend class AudioInstance;
    struct InstanceState {
        std::string Path;
        Vector3 Position;
        AudioPlayback Playback = AudioPlayback::Stopped;
        int SystemId = 0; // the middleware's instance
    };

    // The switch setter: the group's volume from the value (on when the switch was never stored), then the
    // value stored.
    static float SetVca(const char* key, bool value);
    // A stored slider level, full when never stored or unreadable as a level.
    static float StoredLevel(const char* key);
    // Both groups from the switches and the levels given.
    void ApplyVolumes(float effectsLevel, float musicLevel);
    InstanceState* FindInstance(int id);
    // Music and ambience: middleware instances of the manager's own, outside the owners' sustained sounds.
    struct MusicInstance {
        std::string Path;
        int SystemId = 0;
    };
    // Made and started at the origin in place of the one held; an empty path leaves none.
    void StartMusic(MusicInstance& instance, const std::string& path);
    // Stopped letting it fade, and released.
    void EndMusic(MusicInstance& instance);

    AudioSystem* _system;
    MusicInstance _mainMenuMusicInstance;
    MusicInstance _levelMusicInstance;
    MusicInstance _levelAmbientInstance;
    std::map<std::string, float, std::less<>> _globalParameters;
    std::vector<std::string> _oneShots;
    std::map<int, InstanceState> _instances;
    int _nextInstanceId = 1;
    float _effectsVolume = 1.0f;
    float _musicVolume = 1.0f;
    bool _effectsOn = true;
    bool _musicOn = true;
};

// A handle to one sustained sound of the audio service. The owner starts and stops it as often as it likes
// and releases it when the owner ends. A default handle, a released one and one whose service is gone hold
// no sound: every operation on them does nothing and they read as stopped.
class AudioInstance {
public:
    AudioInstance() = default;

    bool IsValid() const;
    void Start();
    void Stop(AudioStopMode mode);
    // The sound is freed; whatever it was playing ends with it.
    void Release();
    // Where the sound is heard from, in world space.
    void SetPosition(Vector3 position);

    bool IsPlaying() const { return Playback() == AudioPlayback::Playing; }
    AudioPlayback Playback() const;
    // The event path; empty for a handle that holds no sound.
    const std::string& Path() const;
    Vector3 Position() const;

private:
    friend class AudioManager;
    AudioInstance(AudioManager& manager, int id);

    // The sound's state while its service lives and it is not released.
    AudioManager::InstanceState* State() const;

    ObjectRef<AudioManager> _manager;
    int _id = 0;
};
