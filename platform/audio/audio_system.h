// The event-based audio middleware: events by path from the audio table, one-shots at a position, event
// instances that start, stop (with their fade-out or at once) and are released, global parameters that steer
// the levels of event layers, and the volume groups every event belongs to. Voices go to one output; without
// one the game runs silent and everything else behaves the same.
#pragma once

#include "platform/audio/audio_bank.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/math/vector3.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioSystem {
public:
    enum class Playback { Stopped, Playing, FadingOut };

    // The game's one audio system; tests may make their own.
    static AudioSystem& Local();

    AudioSystem() = default;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The table of events. Instances made before keep playing what they had.
    void Load(AudioBank bank);
    const AudioBank& Bank() const { return _bank; }
    // Where voices are heard (not owned; nullptr for silence, with the reason for the log). The output gets
    // every clip, synthesised once per sound and kept for the next output.
    void SetOutput(AudioOutput* output, std::string silentBecause = {});
    AudioOutput* Output() const { return _output; }
    // Why there is no output; empty when none was said.
    const std::string& SilentBecause() const { return _silentBecause; }
    // Back to a fresh system: no table, output, instance, parameter or group volume.
    void Reset();

    // Moves the system's clock, which ends fade-outs; the game calls it once a frame with real time.
    void Update(float unscaledDelta);
    double Time() const { return _time; }

    // Pans by how far right or left of the listener a sound is, full at halfWidth away.
    void SetListener(Vector3 position, float halfWidth);

    void PlayOneShot(std::string_view path, Vector3 position);

    // An instance of the event, stopped; an unknown path gives an instance that plays nothing.
    int CreateInstance(std::string_view path, Vector3 position);
    void Start(int instance);
    void Stop(int instance, bool allowFadeOut);
    // The instance is gone; a sound still playing ends at once, one fading out finishes its fade.
    void Release(int instance);
    void SetPosition(int instance, Vector3 position);
    Playback GetPlayback(int instance) const;
    int InstanceCount() const { return static_cast<int>(_instances.size()); }

    void SetParameter(const std::string& name, float value);
    float GetParameter(std::string_view name) const;

    void SetVcaVolume(std::string_view vca, float volume);
    float GetVcaVolume(std::string_view vca) const;

private:
    struct Instance {
        const AudioEventDescription* Event = nullptr;
        Vector3 Position;
        Playback State = Playback::Stopped;
        double FadeEnd = 0.0;
        std::vector<int> Voices;   // per layer; 0 while the layer is silent
        std::vector<int> Fading;   // voices of the last stop still fading out
        std::vector<bool> Sounded; // per layer played once: whether it has played since its level was 0
    };

    int ClipOf(const AudioEventDescription& event, std::size_t layer) const;
    float LayerVolume(const AudioEventDescription& event, const AudioLayerDescription& layer) const;
    float Pan(Vector3 position) const;
    void StartLayers(Instance& instance);
    void StopVoices(Instance& instance, float fadeSeconds);
    // New levels for every voice after a parameter or group changed; a sting whose level rose plays.
    void Refresh();
    void SendClips();
    void SendClip(const AudioEventDescription& event, std::size_t layer, int clip);
    const AudioEventDescription* Find(std::string_view path);

    AudioBank _bank;
    AudioOutput* _output = nullptr;
    std::string _silentBecause;
    std::map<std::string, SoundClip, std::less<>> _rendered; // by sound name
    // Clip numbers of each event's layers, found by path without making a key, so a shot allocates nothing.
    std::map<std::string, std::vector<int>, std::less<>> _clips;
    std::map<int, Instance> _instances;
    std::map<std::string, float, std::less<>> _parameters;
    std::map<std::string, float, std::less<>> _vcas;
    std::vector<std::string> _warned;
    Vector3 _listener;
    float _listenerHalfWidth = 0.0f;
    double _time = 0.0;
    int _nextInstance = 1;
};
