// The music of the menus and battles and the battle-state music parameters. Until the audio middleware
// is in, it keeps what would be playing so that the rest of the game and its tests can see it.
#pragma once

#include "battle/battle_state.h"

#include "platform/engine/component.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class AudioManager : public Component {
public:
    // One battle track and the battle's ambience; every battle-state parameter starts at 0.
    void SetLevelMusic(const std::string& music, const std::string& ambient);
    // Win raises "Win", a loss raises "Losing", a running battle raises "Battle" and clears "Losing".
    void OnBattleStateChanged(BattleState state);
    // The scene-switch curtain is up: menu music, battle track and ambience end.
    void StopAllInstances();
    // A fire-and-forget sound (clicks, hits); an empty path is silent.
    void PlayOneShot(const std::string& path);
    // Every one-shot played so far, oldest first.
    const std::vector<std::string>& OneShots() const { return _oneShots; }

    // Event paths of what is playing; empty when nothing is.
    const std::string& MainMenuMusic() const { return _mainMenuMusicInstance; }
    const std::string& LevelMusic() const { return _levelMusicInstance; }
    const std::string& LevelAmbient() const { return _levelAmbientInstance; }
    // A global parameter never set reads 0, as the middleware starts them.
    float GetGlobalParameter(std::string_view name) const;

private:
    void SetGlobalParameter(const std::string& name, float value);

    std::string _mainMenuMusicInstance;
    std::string _levelMusicInstance;
    std::string _levelAmbientInstance;
    std::map<std::string, float, std::less<>> _globalParameters;
    std::vector<std::string> _oneShots;
};
