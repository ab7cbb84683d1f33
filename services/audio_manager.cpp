// Battle music, the "Battle", "Win" and "Losing" parameters that steer it, one-shots and sustained sounds.
#include "services/audio_manager.h"

#include "core/saver.h"

#include <algorithm>

namespace {

const std::string BattleParameter = "Battle";
const std::string WinParameter = "Win";
const std::string LosingParameter = "Losing";
const std::string NoPath;

} // namespace

void AudioManager::SetMainMenuMusic(const std::string& music) {
    _mainMenuMusicInstance = music;
}

float AudioManager::SetVca(const char* key, bool value) {
    // A switch never stored counts as on, so a fresh installation starts with sound.
    const bool on = Saver::KeyExists(key) ? value : true;
    Saver::Save(key, on);
    return on ? 1.0f : 0.0f;
}

void AudioManager::SetEffectsVca(bool value) {
    _effectsVolume = SetVca(Saver::AUDIO_EFFECTS, value);
}

void AudioManager::SetMusicVca(bool value) {
    _musicVolume = SetVca(Saver::AUDIO_MUSIC, value);
}

bool AudioManager::IsEffectsOn() const {
    return !Saver::KeyExists(Saver::AUDIO_EFFECTS) || Saver::Load<bool>(Saver::AUDIO_EFFECTS);
}

bool AudioManager::IsMusicOn() const {
    return !Saver::KeyExists(Saver::AUDIO_MUSIC) || Saver::Load<bool>(Saver::AUDIO_MUSIC);
}

void AudioManager::SetLevelMusic(const std::string& music, const std::string& ambient) {
    _levelMusicInstance = music;
    _levelAmbientInstance = ambient;
    SetGlobalParameter(BattleParameter, 0.0f);
    SetGlobalParameter(WinParameter, 0.0f);
    SetGlobalParameter(LosingParameter, 0.0f);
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
    _mainMenuMusicInstance.clear();
    _levelMusicInstance.clear();
    _levelAmbientInstance.clear();
}

float AudioManager::GetGlobalParameter(std::string_view name) const {
    auto it = _globalParameters.find(name);
    return it == _globalParameters.end() ? 0.0f : it->second;
}

void AudioManager::SetGlobalParameter(const std::string& name, float value) {
    _globalParameters[name] = value;
}

void AudioManager::PlayOneShot(const std::string& path) {
    if (path.empty()) {
        return;
    }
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
    _instances.emplace(id, InstanceState{path, position, AudioPlayback::Stopped});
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
    }
}

// Stopping what is already silent changes nothing, so a late fade never revives a cut sound.
void AudioInstance::Stop(AudioStopMode mode) {
    AudioManager::InstanceState* state = State();
    if (!state || state->Playback == AudioPlayback::Stopped) {
        return;
    }
    state->Playback = mode == AudioStopMode::AllowFadeout ? AudioPlayback::FadingOut : AudioPlayback::Stopped;
}

void AudioInstance::Release() {
    if (AudioManager* manager = _manager.Get()) {
        manager->_instances.erase(_id);
    }
    _manager = nullptr;
    _id = 0;
}

void AudioInstance::SetPosition(Vector3 position) {
    if (AudioManager::InstanceState* state = State()) {
        state->Position = position;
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
