// The recording output: a list of voices instead of sound.
#include "platform/audio/recording_audio_output.h"

// Keeps a list of voices in place of sound. AddClip remembers a clip's name by its number, Play
// appends an entry with that name and returns its id, and SetVolume and Stop find the entry by
// that id and ignore an unknown one. Stopped entries stay in the list, so the whole history can be
// read later.
void RecordingAudioOutput::AddClip(int clip, const SoundClip& sound) {
    _clips[clip] = sound.Name;
}

int RecordingAudioOutput::Play(int clip, float volume, float pan, bool loop) {
    Voice voice;
    voice.Id = _nextVoice++;
    const auto it = _clips.find(clip);
    voice.Clip = it == _clips.end() ? std::string() : it->second;
    voice.StartTime = Now();
    voice.Volume = volume;
    voice.Pan = pan;
    voice.Loop = loop;
    // A sound that is not looped ends by itself; it is written down as already over.
    voice.Stopped = !loop;
    voice.StopTime = voice.StartTime;
    _voices.push_back(voice);
    return voice.Id;
}

RecordingAudioOutput::Voice* RecordingAudioOutput::Find(int voice) {
    for (Voice& v : _voices) {
        if (v.Id == voice) {
            return &v;
        }
    }
    return nullptr;
}

void RecordingAudioOutput::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->Volume = volume;
    }
}

void RecordingAudioOutput::Stop(int voice, float fadeSeconds) {
    Voice* v = Find(voice);
    // Play marks a one-shot as stopped at its start, so this leaves its times alone, as it does
    // for a loop stopped twice.
    if (v && !v->Stopped) {
        v->Stopped = true;
        v->FadeSeconds = fadeSeconds;
        v->StopTime = Now();
    }
}

std::vector<RecordingAudioOutput::Voice> RecordingAudioOutput::Playing(const std::string& clip) const {
    std::vector<Voice> playing;
    for (const Voice& v : _voices) {
        if (v.Clip == clip && !v.Stopped) {
            playing.push_back(v);
        }
    }
    return playing;
}
