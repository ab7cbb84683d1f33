// An audio output that hears nothing and writes down every voice it is asked for: what played, when, at
// what volume and pan, and how it ended. Tests read it instead of listening.
#pragma once

#include "platform/audio/audio_output.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class RecordingAudioOutput : public AudioOutput {
public:
    struct Voice {
        int Id = 0;
        std::string Clip; // the clip's name: the event path, and "#n" for its layer n above 0
        double StartTime = 0.0;
        float Volume = 0.0f; // the latest volume set
        float Pan = 0.0f;
        bool Loop = false;
        bool Stopped = false;
        float FadeSeconds = 0.0f; // of the stop
        double StopTime = 0.0;
    };

    // The clock gives "when" in seconds; without one every time is 0.
    explicit RecordingAudioOutput(std::function<double()> clock = nullptr) : _clock(std::move(clock)) {}

    std::string Description() const override { return "recording, nothing is heard"; }
    bool NeedsSamples() const override { return false; }
    void AddClip(int clip, const SoundClip& sound) override;
    int Play(int clip, float volume, float pan, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice, float fadeSeconds) override;

    // Every voice started, oldest first.
    const std::vector<Voice>& Voices() const { return _voices; }
    // The voices of a clip name that have not been stopped.
    std::vector<Voice> Playing(const std::string& clip) const;
    void Clear() { _voices.clear(); }

private:
    double Now() const { return _clock ? _clock() : 0.0; }
    Voice* Find(int voice);

    std::function<double()> _clock;
    std::map<int, std::string> _clips;
    std::vector<Voice> _voices;
    int _nextVoice = 1;
};
