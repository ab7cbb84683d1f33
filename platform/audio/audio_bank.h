// The table of every sound event: its path, its volume group, and the layers it plays, each a synthesised
// sound whose level can follow global parameters. Read from JSON with every fault named by its place.
#pragma once

#include "platform/audio/sound_description.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

// A layer's level follows one global parameter: Off at 0, On at 1, in between linearly.
struct ParameterControl {
    std::string Parameter;
    float Off = 1.0f;
    float On = 1.0f;
};

struct AudioLayerDescription {
    std::string Sound; // name in the bank's sounds
    float Volume = 1.0f;
    std::vector<ParameterControl> Controls;
    // A layer that plays once each time its level rises from silence (a sting) instead of with the event.
    bool Once = false;
};

struct AudioEventDescription {
    std::string Path; // "event:/..."
    std::string Vca;  // "vca:/Effects" or "vca:/Music"
    float Volume = 1.0f;
    float FadeOut = 0.0f; // seconds of a stop that allows its fade-out
    std::vector<AudioLayerDescription> Layers;
};

struct AudioBankProblem {
    std::string Path; // JSON path inside the table, e.g. $.events["event:/UI/Click"].vca
    std::string Message;
};

class AudioBank {
public:
    static constexpr const char* EffectsVca = "vca:/Effects";
    static constexpr const char* MusicVca = "vca:/Music";

    // Reads a table; every fault found is added to problems and the bank keeps what was sound.
    static AudioBank Parse(const nlohmann::json& table, std::vector<AudioBankProblem>& problems);

    const AudioEventDescription* FindEvent(std::string_view path) const;
    const SoundDescription* FindSound(std::string_view name) const;
    const std::map<std::string, AudioEventDescription, std::less<>>& Events() const { return _events; }
    const std::map<std::string, SoundDescription, std::less<>>& Sounds() const { return _sounds; }
    bool Empty() const { return _events.empty(); }

private:
    std::map<std::string, SoundDescription, std::less<>> _sounds;
    std::map<std::string, AudioEventDescription, std::less<>> _events;
};
