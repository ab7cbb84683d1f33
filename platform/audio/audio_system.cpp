// The audio middleware: instances and one-shots become output voices whose levels follow the event's volume
// group, its layers' parameters and its own volume.
#include "platform/audio/audio_system.h"

#include "platform/audio/synthesizer.h"
#include "platform/engine/hash.h"
#include "platform/engine/log.h"

#include <algorithm>

// The one shared instance, built on the first call and kept until the program ends.
AudioSystem& AudioSystem::Local() {
    static AudioSystem system;
    return system;
}

void AudioSystem::Load(AudioBank bank) {
    // The instances point into the old table; they end with it.
    for (auto& [id, instance] : _instances) {
        // Has to happen before the bank is replaced. The instances themselves stay, so their ids
        // remain known, but without an event a later Start makes no sound.
        StopVoices(instance, 0.0f);
        instance.Event = nullptr;
        instance.State = Playback::Stopped;
    }
    _bank = std::move(bank);
    // Rendered samples are kept by sound name, and the same name may mean another sound in the new
    // table.
    _rendered.clear();
    _clips.clear();
    _warned.clear();
    // Clip numbers start at 1, leaving 0 for "no clip" in ClipOf. They run on across events in
    // path order: a first event with two layers gets 1 and 2, the next one starts at 3.
    int next = 1;
    for (const auto& [path, event] : _bank.Events()) {
        std::vector<int>& clips = _clips[path];
        for (std::size_t layer = 0; layer < event.Layers.size(); ++layer) {
            clips.push_back(next++);
        }
    }
    SendClips();
}

void AudioSystem::Reset() {
    // Comes first, while the instances still exist, so their voices are stopped in the old output
    // before everything is forgotten.
    SetOutput(nullptr);
    _bank = {};
    _rendered.clear();
    _clips.clear();
    _instances.clear();
    _parameters.clear();
    _vcas.clear();
    _warned.clear();
    _listener = {};
    _listenerHalfWidth = 0.0f;
    _time = 0.0;
}

// The order is the point here: voices are stopped while _output is still the old one, as their
// numbers mean nothing to the new one, and the clips are sent before any layer starts on them. A
// null output leaves the system silent, but the instances keep their states.
void AudioSystem::SetOutput(AudioOutput* output, std::string silentBecause) {
    for (auto& [id, instance] : _instances) {
        StopVoices(instance, 0.0f);
    }
    _output = output;
    _silentBecause = std::move(silentBecause);
    SendClips();
    // What was playing goes on in the new output.
    for (auto& [id, instance] : _instances) {
        if (instance.State == Playback::Playing) {
            StartLayers(instance);
        }
    }
}

void AudioSystem::SendClips() {
    if (!_output) {
        return;
    }
    for (const auto& [path, clips] : _clips) {
        // Dereferenced without a test because _clips is filled from the events of this same bank;
        // the two must change together.
        const AudioEventDescription& event = *_bank.FindEvent(path);
        for (std::size_t layer = 0; layer < clips.size(); ++layer) {
            SendClip(event, layer, clips[layer]);
        }
    }
}

// Sends a clip even when its sound is unknown or the output needs no samples; the samples are then
// empty, but the number and name are still registered.
void AudioSystem::SendClip(const AudioEventDescription& event, std::size_t layer, int clip) {
    const std::string& soundName = event.Layers[layer].Sound;
    const SoundDescription* sound = _bank.FindSound(soundName);
    SoundClip sent;
    if (_output->NeedsSamples() && sound) {
        auto rendered = _rendered.find(soundName);
        // Each sound is rendered once and shared by the layers that name it, also after a change
        // of output. The seed depends on the name alone, not on the order of rendering.
        if (rendered == _rendered.end()) {
            const auto seed = static_cast<std::uint32_t>(HashCode(soundName));
            rendered = _rendered.emplace(soundName, Synthesizer::Render(*sound, seed)).first;
        }
        sent = rendered->second;
    }
    // Loop and name are set on the copy, so the shared rendering stays free of one layer's name.
    sent.Loop = sound && sound->Loop;
    sent.Name = layer == 0 ? event.Path : event.Path + "#" + std::to_string(layer);
    _output->AddClip(clip, sent);
}

// Time runs on the unscaled delta, the same clock Stop uses for FadeEnd. A fade of 1.5 s begun at
// 10 is over at the first update that reaches 11.5.
void AudioSystem::Update(float unscaledDelta) {
    _time += unscaledDelta;
    for (auto& [id, instance] : _instances) {
        if (instance.State == Playback::FadingOut && _time >= instance.FadeEnd) {
            instance.State = Playback::Stopped;
        }
    }
}

void AudioSystem::SetListener(Vector3 position, float halfWidth) {
    _listener = position;
    _listenerHalfWidth = halfWidth;
}

float AudioSystem::Pan(Vector3 position) const {
    // Without a width there is no scale to place sounds on, so they are centred; this also avoids
    // a division by zero.
    if (_listenerHalfWidth <= 0.0f) {
        return 0.0f;
    }
    // With the listener at x 10 and a half width of 8, a sound at 14 pans to 0.5 and one at 30 is
    // held at 1.
    return std::clamp((position.x - _listener.x) / _listenerHalfWidth, -1.0f, 1.0f);
}

const AudioEventDescription* AudioSystem::Find(std::string_view path) {
    const AudioEventDescription* event = _bank.FindEvent(path);
    // The content check holds every path against the table, so this is a table out of step with its game;
    // said once per path.
    if (!event && !_bank.Empty() && std::find(_warned.begin(), _warned.end(), path) == _warned.end()) {
        _warned.emplace_back(path);
        Log::Warning("Audio: no event \"{}\" in the audio table; it stays silent", path);
    }
    return event;
}

int AudioSystem::ClipOf(const AudioEventDescription& event, std::size_t layer) const {
    const auto it = _clips.find(event.Path);
    return it == _clips.end() || layer >= it->second.size() ? 0 : it->second[layer];
}

// Multiplies the volumes of event, layer and group, then one factor per control. Volumes 0.8 and
// 0.5, a full group and a control from 1 to 0.2 at parameter 0.5 give 0.8 * 0.5 * 0.6 = 0.24.
float AudioSystem::LayerVolume(const AudioEventDescription& event, const AudioLayerDescription& layer) const {
    float volume = event.Volume * layer.Volume * GetVcaVolume(event.Vca);
    for (const ParameterControl& control : layer.Controls) {
        const float value = std::clamp(GetParameter(control.Parameter), 0.0f, 1.0f);
        volume *= control.Off + (control.On - control.Off) * value;
    }
    return volume;
}

void AudioSystem::PlayOneShot(std::string_view path, Vector3 position) {
    const AudioEventDescription* event = Find(path);
    if (!event || !_output) {
        return;
    }
    for (std::size_t i = 0; i < event->Layers.size(); ++i) {
        const float volume = LayerVolume(*event, event->Layers[i]);
        // A one-shot is heard once even when its sound loops, and a silent layer is not played at all.
        if (volume > 0.0f) {
            // The voice number is dropped, so later changes of parameters or group volumes do not
            // reach a one-shot.
            _output->Play(ClipOf(*event, i), volume, Pan(position), false);
        }
    }
}

// Gives an id even for an unknown path, so the caller can use it as usual; the instance then has
// no event and stays silent. Voices and Sounded get one entry per layer, which StartLayers and
// Refresh rely on when indexing.
int AudioSystem::CreateInstance(std::string_view path, Vector3 position) {
    const int id = _nextInstance++;
    Instance& instance = _instances[id];
    instance.Event = Find(path);
    instance.Position = position;
    if (instance.Event) {
        instance.Voices.assign(instance.Event->Layers.size(), 0);
        instance.Sounded.assign(instance.Event->Layers.size(), false);
    }
    return id;
}

void AudioSystem::StartLayers(Instance& instance) {
    if (!instance.Event || !_output) {
        return;
    }
    const AudioEventDescription& event = *instance.Event;
    for (std::size_t i = 0; i < event.Layers.size(); ++i) {
        const AudioLayerDescription& layer = event.Layers[i];
        const float volume = LayerVolume(event, layer);
        if (layer.Once) {
            // Remembers whether the layer is audible now, so that Refresh plays it again only
            // after it has been silent.
            instance.Sounded[i] = volume > 0.0f;
            if (volume > 0.0f) {
                _output->Play(ClipOf(event, i), volume, Pan(instance.Position), false);
            }
            continue;
        }
        // Every looping layer runs from the start, silent or not, so the layers stay in time with each other.
        const bool loop = _bank.FindSound(layer.Sound) && _bank.FindSound(layer.Sound)->Loop;
        // May be 0 when no voice is free; StopVoices and Refresh pass over such a layer.
        instance.Voices[i] = _output->Play(ClipOf(event, i), volume, Pan(instance.Position), loop);
    }
}

void AudioSystem::StopVoices(Instance& instance, float fadeSeconds) {
    // An immediate stop also cuts voices still fading from an earlier stop; with a new fade they
    // are left to run out.
    if (fadeSeconds <= 0.0f && _output) {
        for (int voice : instance.Fading) {
            _output->Stop(voice, 0.0f);
        }
    }
    instance.Fading.clear();
    for (int& voice : instance.Voices) {
        if (voice != 0 && _output) {
            _output->Stop(voice, fadeSeconds);
            if (fadeSeconds > 0.0f) {
                instance.Fading.push_back(voice);
            }
        }
        // Clearing the number keeps a later stop or volume change from reaching a voice this
        // instance no longer holds.
        voice = 0;
    }
}

void AudioSystem::Start(int id) {
    const auto it = _instances.find(id);
    if (it == _instances.end() || it->second.State == Playback::Playing) {
        return;
    }
    Instance& instance = it->second;
    // A sound restarted while it fades out lets the fade finish and begins anew.
    instance.State = Playback::Playing;
    StartLayers(instance);
}

void AudioSystem::Stop(int id, bool allowFadeOut) {
    const auto it = _instances.find(id);
    if (it == _instances.end() || it->second.State == Playback::Stopped) {
        return;
    }
    Instance& instance = it->second;
    const float fade = allowFadeOut && instance.Event ? instance.Event->FadeOut : 0.0f;
    // A second fading stop must not push FadeEnd further back; an immediate one goes on and cuts
    // the fade.
    if (instance.State == Playback::FadingOut && fade > 0.0f) {
        return; // already on its way out
    }
    StopVoices(instance, fade);
    instance.State = fade > 0.0f ? Playback::FadingOut : Playback::Stopped;
    instance.FadeEnd = _time + fade;
}

void AudioSystem::Release(int id) {
    const auto it = _instances.find(id);
    if (it == _instances.end()) {
        return;
    }
    // Voices fading out are left to the output to finish; only what still plays is cut.
    it->second.Fading.clear();
    // Fading was emptied just above, so this immediate stop finds only the voices still playing.
    StopVoices(it->second, 0.0f);
    _instances.erase(it);
}

void AudioSystem::SetPosition(int id, Vector3 position) {
    if (const auto it = _instances.find(id); it != _instances.end()) {
        it->second.Position = position;
    }
}

AudioSystem::Playback AudioSystem::GetPlayback(int id) const {
    const auto it = _instances.find(id);
    return it == _instances.end() ? Playback::Stopped : it->second.State;
}

void AudioSystem::SetParameter(const std::string& name, float value) {
    _parameters[name] = value;
    Refresh();
}

float AudioSystem::GetParameter(std::string_view name) const {
    const auto it = _parameters.find(name);
    return it == _parameters.end() ? 0.0f : it->second;
}

void AudioSystem::SetVcaVolume(std::string_view vca, float volume) {
    _vcas[std::string(vca)] = std::clamp(volume, 0.0f, 1.0f);
    Refresh();
}

float AudioSystem::GetVcaVolume(std::string_view vca) const {
    const auto it = _vcas.find(vca);
    return it == _vcas.end() ? 1.0f : it->second;
}

// Brings running voices to their current levels after a parameter or group volume changed.
// Instances that are fading out are left alone, so their fade is not disturbed.
void AudioSystem::Refresh() {
    if (!_output) {
        return;
    }
    for (auto& [id, instance] : _instances) {
        if (instance.State != Playback::Playing || !instance.Event) {
            continue;
        }
        const AudioEventDescription& event = *instance.Event;
        for (std::size_t i = 0; i < event.Layers.size(); ++i) {
            const float volume = LayerVolume(event, event.Layers[i]);
            if (event.Layers[i].Once) {
                // Plays only on the change from silence: a level going 0, 0.4, 0.7 plays once, and
                // it must return to 0 before the layer can play again.
                if (volume > 0.0f && !instance.Sounded[i]) {
                    _output->Play(ClipOf(event, i), volume, Pan(instance.Position), false);
                }
                instance.Sounded[i] = volume > 0.0f;
            } else if (instance.Voices[i] != 0) {
                _output->SetVolume(instance.Voices[i], volume);
            }
        }
    }
}
