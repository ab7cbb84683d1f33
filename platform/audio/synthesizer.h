// Turns sound descriptions into samples. The same description and seed always give the same samples, so a
// sound is the same on every start and in every test.
#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_description.h"

#include <cstdint>

class Synthesizer {
public:
    static SoundClip Render(const SoundDescription& sound, std::uint32_t seed);
    // Hz of a note name such as "A4", "C#3" or "Bb2"; 0 for a rest ("." or "-"); negative when the name is
    // not a note.
    static float NoteFrequency(const std::string& name);
};
