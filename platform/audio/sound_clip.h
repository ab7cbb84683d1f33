// A synthesised sound: mono float samples at the one rate the game mixes at.
#pragma once

#include <string>
#include <vector>

struct SoundClip {
    static constexpr int SampleRate = 44100;

    std::string Name; // the event path and layer it was made for, for logs and recordings
    std::vector<float> Samples;
    bool Loop = false;

    float Seconds() const { return static_cast<float>(Samples.size()) / SampleRate; }
};
