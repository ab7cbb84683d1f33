// Where the middleware's voices are heard: the sound device through SDL2_mixer, or a recording for tests.
#pragma once

#include "platform/audio/sound_clip.h"

#include <string>

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // One line for the log saying what is heard through this output.
    virtual std::string Description() const = 0;
    // False for an output that needs no samples (a recording), so nothing is synthesised for it.
    virtual bool NeedsSamples() const = 0;
    // The clip under its number; its samples are empty when NeedsSamples is false.
    virtual void AddClip(int clip, const SoundClip& sound) = 0;
    // Starts a voice of the clip at a volume (0 to 1) and pan (-1 left to 1 right). Returns the voice's
    // number, or 0 when no voice is free (a sound then goes unheard).
    virtual int Play(int clip, float volume, float pan, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Ends a voice, fading it out over the seconds given (0: at once).
    virtual void Stop(int voice, float fadeSeconds) = 0;
};
