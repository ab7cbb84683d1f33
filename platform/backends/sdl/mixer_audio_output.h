// The sound device through SDL2_mixer: every clip becomes a mixer chunk, every voice a mixer channel.
// Looping voices (music, ambience, beams, engines) have channels of their own, so a burst of shots never
// takes the music's place.
#pragma once

#include "platform/audio/audio_output.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

class MixerAudioOutput : public AudioOutput {
public:
    static constexpr int Channels = 48;
    static constexpr int LoopChannels = 16;

    // Opens the sound device. Without one (no device, no driver) it returns nullptr and says why in whyNot;
    // SDL_AUDIODRIVER=dummy opens and mixes into nothing.
    static std::unique_ptr<MixerAudioOutput> Open(std::string& whyNot);
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    std::string Description() const override { return _description; }
    bool NeedsSamples() const override { return true; }
    void AddClip(int clip, const SoundClip& sound) override;
    int Play(int clip, float volume, float pan, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice, float fadeSeconds) override;

    // Called on the audio thread with each mixed buffer, interleaved stereo 16-bit samples: what the device
    // is given, for tests that listen.
    using MixListener = std::function<void(const std::int16_t* samples, std::size_t count)>;
    void SetMixListener(MixListener listener);

private:
    struct Clip {
        std::vector<std::int16_t> Samples; // interleaved stereo
        Mix_Chunk* Chunk = nullptr;
    };

    explicit MixerAudioOutput(std::string description) : _description(std::move(description)) {}
    static void PostMix(void* self, std::uint8_t* stream, int length);
    // The channel still playing this voice, or -1 once the channel has gone to another voice.
    int ChannelOf(int voice) const;

    std::string _description;
    std::map<int, std::unique_ptr<Clip>> _clips;
    // The voice each channel plays, so a voice is found without a table that grows with every shot.
    std::vector<int> _channelVoices = std::vector<int>(Channels, 0);
    MixListener _listener;
    int _nextVoice = 1;
};
