// Battle music and the "Battle", "Win" and "Losing" parameters that steer it.
#include "services/audio_manager.h"

namespace {

const std::string BattleParameter = "Battle";
const std::string WinParameter = "Win";
const std::string LosingParameter = "Losing";

} // namespace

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
    if (!path.empty()) {
        _oneShots.push_back(path);
    }
}
