// What a sound is made of before it is synthesised: tones, sweeps and noise bursts with their envelopes and
// filters, each played once or along a row of notes, as read from the audio table.
#pragma once

#include <string>
#include <vector>

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// One voice of a sound. With notes it plays once per note that is not a rest, a step apart, at the note's
// pitch (a sweep keeps its ratio); without, once at Start with Frequency.
struct ToneDescription {
    Waveform Wave = Waveform::Sine;
    float Frequency = 440.0f;  // Hz at the start
    float FrequencyEnd = 0.0f; // Hz at the end of the tone; 0 keeps Frequency (no sweep)
    float Start = 0.0f;        // seconds from the start of the sound
    float Duration = 0.1f;     // seconds of one tone
    float Attack = 0.002f;     // seconds to full level
    float Release = 0.02f;     // seconds of the fade at the tone's end
    float Decay = 0.0f;        // seconds for the level to fall to 1/e after the attack; 0 holds it
    float Gain = 0.5f;
    float LowPass = 0.0f;      // cut-off in Hz; 0 is none
    float HighPass = 0.0f;     // cut-off in Hz; 0 is none
    float TremoloRate = 0.0f;  // Hz of the level's wobble
    float TremoloDepth = 0.0f; // 0 (none) to 1 (down to silence)
    std::vector<float> Notes;  // Hz per step, 0 for a rest; empty plays the tone once
    float Step = 0.25f;        // seconds between notes
};

struct SoundDescription {
    std::vector<ToneDescription> Parts;
    // Seconds; 0 lasts until the last tone ends. A looping sound is exactly this long and its tails wrap
    // around to its start, so the loop has no seam.
    float Length = 0.0f;
    bool Loop = false;
};
