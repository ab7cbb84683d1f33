// Additive synthesis of the game's sounds: oscillators with exponential sweeps, an attack-decay-release
// envelope, tremolo and one-pole filters, mixed into one buffer and softly limited.
#include "platform/audio/synthesizer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float Rate = static_cast<float>(SoundClip::SampleRate);

// A small generator of its own, so noise never draws from the game's seeded random numbers and a sound does
// not change with the battle's seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t _state;
};

float Oscillator(Waveform wave, float phase, Noise& noise) {
    switch (wave) {
    case Waveform::Sine:
        return std::sin(TwoPi * phase);
    case Waveform::Square:
        return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Saw:
        return 2.0f * phase - 1.0f;
    case Waveform::Triangle:
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Waveform::Noise:
        return noise.Next();
    }
    return 0.0f;
}

float Envelope(const ToneDescription& tone, float t) {
    float level = tone.Attack > 0.0f ? std::min(1.0f, t / tone.Attack) : 1.0f;
    if (tone.Decay > 0.0f && t > tone.Attack) {
        level *= std::exp(-(t - tone.Attack) / tone.Decay);
    }
    if (tone.Release > 0.0f) {
        level *= std::clamp((tone.Duration - t) / tone.Release, 0.0f, 1.0f);
    }
    return level;
}

float FilterCoefficient(float cutoff) {
    return 1.0f - std::exp(-TwoPi * cutoff / Rate);
}

// One tone at one pitch, added into the buffer from sample `first`; a looping buffer takes what runs past
// its end at its start.
void AddTone(const ToneDescription& tone, float frequency, std::size_t first, bool wrap,
             std::vector<float>& out, Noise& noise) {
    const auto count = static_cast<std::size_t>(tone.Duration * Rate);
    const float ratio = tone.FrequencyEnd > 0.0f ? tone.FrequencyEnd / tone.Frequency : 1.0f;
    const float lowPass = tone.LowPass > 0.0f ? FilterCoefficient(tone.LowPass) : 1.0f;
    const float highPass = tone.HighPass > 0.0f ? FilterCoefficient(tone.HighPass) : 0.0f;
    float phase = 0.0f;
    float low = 0.0f;
    float slow = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / Rate;
        const float f = ratio == 1.0f ? frequency : frequency * std::pow(ratio, t / tone.Duration);
        float sample = Oscillator(tone.Wave, phase, noise);
        phase += f / Rate;
        phase -= std::floor(phase);
        low += lowPass * (sample - low);
        sample = low;
        if (highPass > 0.0f) {
            slow += highPass * (sample - slow);
            sample -= slow;
        }
        float level = Envelope(tone, t) * tone.Gain;
        if (tone.TremoloDepth > 0.0f) {
            level *= 1.0f - tone.TremoloDepth * 0.5f * (1.0f - std::cos(TwoPi * tone.TremoloRate * t));
        }
        std::size_t at = first + i;
        if (wrap) {
            at %= out.size();
        }
        if (at < out.size()) {
            out[at] += sample * level;
        }
    }
}

} // namespace

float Synthesizer::NoteFrequency(const std::string& name) {
    if (name == "." || name == "-") {
        return 0.0f;
    }
    static constexpr int Semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2) {
        return -1.0f;
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') {
        return -1.0f;
    }
    int semitone = Semitones[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') {
        return -1.0f;
    }
    const int octave = name[at] - '0';
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

SoundClip Synthesizer::Render(const SoundDescription& sound, std::uint32_t seed) {
    float length = sound.Length;
    if (length <= 0.0f) {
        for (const ToneDescription& tone : sound.Parts) {
            const float steps = tone.Notes.empty() ? 0.0f : static_cast<float>(tone.Notes.size() - 1);
            length = std::max(length, tone.Start + steps * tone.Step + tone.Duration);
        }
    }
    SoundClip clip;
    clip.Loop = sound.Loop;
    clip.Samples.assign(std::max<std::size_t>(1, static_cast<std::size_t>(length * Rate)), 0.0f);
    Noise noise(seed);
    for (const ToneDescription& tone : sound.Parts) {
        if (tone.Notes.empty()) {
            AddTone(tone, tone.Frequency, static_cast<std::size_t>(tone.Start * Rate), sound.Loop,
                    clip.Samples, noise);
            continue;
        }
        for (std::size_t i = 0; i < tone.Notes.size(); ++i) {
            if (tone.Notes[i] > 0.0f) {
                const float start = tone.Start + static_cast<float>(i) * tone.Step;
                AddTone(tone, tone.Notes[i], static_cast<std::size_t>(start * Rate), sound.Loop, clip.Samples,
                        noise);
            }
        }
    }
    // A soft limit keeps a loud mix from clipping hard while leaving quiet sounds as they are.
    for (float& sample : clip.Samples) {
        sample = std::tanh(sample);
    }
    return clip;
}
