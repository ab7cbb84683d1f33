// Battle music, the "Battle", "Win" and "Losing" parameters that steer it, one-shots and sustained sounds.
#include "services/audio_manager.h"

#include "core/saver.h"

#include "platform/audio/audio_bank.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

#include <algorithm>
#include <cmath>

namespace {

const std::string BattleParameter = "Battle";
const std::string WinParameter = "Win";
const std::string LosingParameter = "Losing";
const std::string NoPath;

// A slider level as the groups take it: within [0, 1], and full for a value that is no number.
float ValidLevel(float level) {
    return std::isnan(level) ? 1.0f : std::clamp(level, 0.0f, 1.0f);
}

} // namespace

AudioManager::AudioManager() : _system(&AudioSystem::Local()) {}

// Nothing the service started outlives it in the middleware.
AudioManager::~AudioManager() {
    for (MusicInstance* music : {&_mainMenuMusicInstance, &_levelMusicInstance, &_levelAmbientInstance}) {
        _system->Release(music->SystemId);
    }
    for (const auto& [id, state] : _instances) {
        _system->Release(state.SystemId);
    }
}

void AudioManager::Awake() {
    // A switch never stored reads as off here and is turned on and written by the setter.
    SetEffectsVca(Saver::KeyExists(Saver::AUDIO_EFFECTS) && Saver::Load<bool>(Saver::AUDIO_EFFECTS));
    SetMusicVca(Saver::KeyExists(Saver::AUDIO_MUSIC) && Saver::Load<bool>(Saver::AUDIO_MUSIC));
    // One line in every case, and never a warning: a machine without sound plays the same game in silence.
    if (const AudioOutput* output = _system->Output()) {
        Log::Info("Audio: {}", output->Description());
    } else if (!_system->SilentBecause().empty()) {
        Log::Info("Audio: silent, {}", _system->SilentBecause());
    } else {
        Log::Info("Audio: silent, no sound output in a run without a window");
    }
}

void AudioManager::Update() {
    _system->Update(Time::UnscaledDeltaTime());
}

void AudioManager::StartMusic(MusicInstance& instance, const std::string& path) {
    _system->Release(instance.SystemId);
    instance = {};
    if (path.empty()) {
        return;
    }
    instance.Path = path;
    instance.SystemId = _system->CreateInstance(path, Vector3::Zero());
    _system->Start(instance.SystemId);
}

void AudioManager::EndMusic(MusicInstance& instance) {
    _system->Stop(instance.SystemId, true);
    _system->Release(instance.SystemId);
    instance = {};
}

void AudioManager::SetMainMenuMusic(const std::string& music) {
    StartMusic(_mainMenuMusicInstance, music);
}

float AudioManager::SetVca(const char* key, bool value) {
    // A switch never stored counts as on, so a fresh installation starts with sound.
    const bool on = Saver::KeyExists(key) ? value : true;
    Saver::Save(key, on);
    return on ? 1.0f : 0.0f;
}

// The switch gives 1 or 0, and the slider's level scales the 1, so switching a group back on brings back the
// level the player left it at.
void AudioManager::SetEffectsVca(bool value) {
    _effectsOn = SetVca(Saver::AUDIO_EFFECTS, value) > 0.0f;
    ApplyVolumes(EffectsLevel(), MusicLevel());
}

void AudioManager::SetMusicVca(bool value) {
    _musicOn = SetVca(Saver::AUDIO_MUSIC, value) > 0.0f;
    ApplyVolumes(EffectsLevel(), MusicLevel());
}

float AudioManager::StoredLevel(const char* key) {
    return Saver::KeyExists(key) ? ValidLevel(Saver::Load<float>(key)) : 1.0f;
}

void AudioManager::ApplyVolumes(float effectsLevel, float musicLevel) {
    _effectsVolume = _effectsOn ? effectsLevel : 0.0f;
    _musicVolume = _musicOn ? musicLevel : 0.0f;
    _system->SetVcaVolume(AudioBank::EffectsVca, _effectsVolume);
    _system->SetVcaVolume(AudioBank::MusicVca, _musicVolume);
}

void AudioManager::ApplyEffectsLevel(float level) {
    ApplyVolumes(ValidLevel(level), MusicLevel());
}

void AudioManager::ApplyMusicLevel(float level) {
    ApplyVolumes(EffectsLevel(), ValidLevel(level));
}

void AudioManager::SetEffectsLevel(float level) {
    ApplyEffectsLevel(level);
    Saver::Save(Saver::AUDIO_EFFECTS_VOLUME, ValidLevel(level));
}

void AudioManager::SetMusicLevel(float level) {
    ApplyMusicLevel(level);
    Saver::Save(Saver::AUDIO_MUSIC_VOLUME, ValidLevel(level));
}

float AudioManager::EffectsLevel() const {
    return StoredLevel(Saver::AUDIO_EFFECTS_VOLUME);
}

float AudioManager::MusicLevel() const {
    return StoredLevel(Saver::AUDIO_MUSIC_VOLUME);
}

bool AudioManager::IsEffectsOn() const {
    return !Saver::KeyExists(Saver::AUDIO_EFFECTS) || Saver::Load<bool>(Saver::AUDIO_EFFECTS);
}

bool AudioManager::IsMusicOn() const {
    return !Saver::KeyExists(Saver::AUDIO_MUSIC) || Saver::Load<bool>(Saver::AUDIO_MUSIC);
}

void AudioManager::SetLevelMusic(const std::string& music, const std::string& ambient) {
    // The parameters are cleared first, so the new track never starts with a layer of the last battle's end.
    SetGlobalParameter(BattleParameter, 0.0f);
    SetGlobalParameter(WinParameter, 0.0f);
    SetGlobalParameter(LosingParameter, 0.0f);
    StartMusic(_levelMusicInstance, music);
    StartMusic(_levelAmbientInstance, ambient);
}

void AudioManager::OnBattleStateChanged(BattleState state) {
    switch (state) {
    case BattleState::BattleWin:
        SetGlobalParameter(WinParameter, 1.0f);
        break;
    case BattleState::BattleLose:
        SetGlobalParameter(LosingParameter, 1.0f);
        break;
    case BattleState::BattleStart:
        SetGlobalParameter(BattleParameter, 1.0f);
        SetGlobalParameter(LosingParameter, 0.0f);
        break;
    case BattleState::BattleLoad:
        break;
    }
}

void AudioManager::StopAllInstances() {
    EndMusic(_mainMenuMusicInstance);
    EndMusic(_levelMusicInstance);
    EndMusic(_levelAmbientInstance);
}

float AudioManager::GetGlobalParameter(std::string_view name) const {
    auto it = _globalParameters.find(name);
    return it == _globalParameters.end() ? 0.0f : it->second;
}

void AudioManager::SetGlobalParameter(const std::string& name, float value) {
    _globalParameters[name] = value;
    _system->SetParameter(name, value);
}

void AudioManager::SetListener(Vector3 position, float halfWidth) {
    _system->SetListener(position, halfWidth);
}

void AudioManager::PlayOneShot(const std::string& path) {
    PlayOneShot(path, Vector3::Zero());
}

void AudioManager::PlayOneShot(const std::string& path, Vector3 position) {
    if (path.empty()) {
        return;
    }
    _system->PlayOneShot(path, position);
    if (_oneShots.size() < KeptOneShots) {
        // Room for any event path, so the slot takes every later path without growing.
        constexpr std::size_t PathRoom = 64;
        _oneShots.emplace_back().reserve(PathRoom);
        _oneShots.back().assign(path);
        return;
    }
    // The oldest goes to the back and takes the new path into the room it already has, so a battle that
    // plays sounds for hours neither grows the record nor allocates for it.
    std::rotate(_oneShots.begin(), _oneShots.begin() + 1, _oneShots.end());
    _oneShots.back().assign(path);
}

AudioInstance AudioManager::CreateInstance(const std::string& path, Vector3 position) {
    if (path.empty()) {
        return {};
    }
    const int id = _nextInstanceId++;
    _instances.emplace(
        id, InstanceState{path, position, AudioPlayback::Stopped, _system->CreateInstance(path, position)});
    return AudioInstance(*this, id);
}

AudioManager::InstanceState* AudioManager::FindInstance(int id) {
    auto it = _instances.find(id);
    return it == _instances.end() ? nullptr : &it->second;
}

AudioInstance::AudioInstance(AudioManager& manager, int id) : _manager(manager), _id(id) {}

AudioManager::InstanceState* AudioInstance::State() const {
    AudioManager* manager = _manager.Get();
    return manager ? manager->FindInstance(_id) : nullptr;
}

bool AudioInstance::IsValid() const {
    return State() != nullptr;
}

void AudioInstance::Start() {
    if (AudioManager::InstanceState* state = State()) {
        state->Playback = AudioPlayback::Playing;
        _manager->_system->Start(state->SystemId);
    }
}

// Stopping what is already silent changes nothing, so a late fade never revives a cut sound.
void AudioInstance::Stop(AudioStopMode mode) {
    AudioManager::InstanceState* state = State();
    if (!state || state->Playback == AudioPlayback::Stopped) {
        return;
    }
    state->Playback = mode == AudioStopMode::AllowFadeout ? AudioPlayback::FadingOut : AudioPlayback::Stopped;
    _manager->_system->Stop(state->SystemId, mode == AudioStopMode::AllowFadeout);
}

void AudioInstance::Release() {
    if (AudioManager* manager = _manager.Get()) {
        if (const AudioManager::InstanceState* state = manager->FindInstance(_id)) {
            manager->_system->Release(state->SystemId);
        }
        manager->_instances.erase(_id);
    }
    _manager = nullptr;
    _id = 0;
}

void AudioInstance::SetPosition(Vector3 position) {
    if (AudioManager::InstanceState* state = State()) {
        state->Position = position;
        _manager->_system->SetPosition(state->SystemId, position);
    }
}

AudioPlayback AudioInstance::Playback() const {
    const AudioManager::InstanceState* state = State();
    return state ? state->Playback : AudioPlayback::Stopped;
}

const std::string& AudioInstance::Path() const {
    const AudioManager::InstanceState* state = State();
    return state ? state->Path : NoPath;
}

Vector3 AudioInstance::Position() const {
    const AudioManager::InstanceState* state = State();
    return state ? state->Position : Vector3::Zero();
}
