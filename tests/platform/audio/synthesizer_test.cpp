// The synthesiser: the same description always gives the same samples, notes have their pitches, a looping
// sound is exactly its length and the tones sound where and how long they are told.
#include "platform/audio/synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The loudest sample from `from` up to but not including `to`. The end is held to the clip's size,
// so a range wholly past it gives 0.
float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

constexpr std::size_t At(float seconds) {
    return static_cast<std::size_t>(seconds * SoundClip::SampleRate);
}

TEST(SynthesizerTest, NoteNamesGiveEqualTemperedPitches) {
    struct Case {
        const char* Name;
        float Hz;
    };
    // Each semitone is a factor of 2^(1/12): C4 lies nine below A4, so 440 * 2^(-9/12) is 261.626.
    // Sharps and flats of one key agree, small letters are read too, "." and "-" are rests at 0
    // Hz, and what is not a note in range gives -1.
    const std::vector<Case> cases{{"A4", 440.0f},    {"A3", 220.0f},    {"C4", 261.626f}, {"C#4", 277.183f},
                                  {"Db4", 277.183f}, {"Bb2", 116.541f}, {"G#1", 51.913f}, {"a5", 880.0f},
                                  {".", 0.0f},       {"-", 0.0f},       {"H4", -1.0f},    {"C", -1.0f},
                                  {"C9", -1.0f},     {"C#", -1.0f},     {"C44", -1.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Synthesizer::NoteFrequency(c.Name), c.Hz, 0.01f) << c.Name;
    }
}

TEST(SynthesizerTest, TheSameSoundAndSeedGiveTheSameSamplesAndNoiseFollowsTheSeed) {
    SoundDescription sound;
    // The noise part is what makes the two seeds below differ.
    sound.Parts.push_back({.Wave = Waveform::Noise, .Duration = 0.2f, .Decay = 0.05f, .LowPass = 2000.0f});
    sound.Parts.push_back(
        {.Wave = Waveform::Square, .Frequency = 300.0f, .FrequencyEnd = 80.0f, .Duration = 0.1f});
    const SoundClip first = Synthesizer::Render(sound, 7);
    EXPECT_EQ(first.Samples, Synthesizer::Render(sound, 7).Samples);
    EXPECT_NE(first.Samples, Synthesizer::Render(sound, 8).Samples);
    EXPECT_GT(Peak(first.Samples, 0, first.Samples.size()), 0.1f);
}

TEST(SynthesizerTest, ToneSoundsFromItsStartForItsDurationAndNotesStepApart) {
    SoundDescription sound;
    ToneDescription tone{
        .Frequency = 440.0f, .Start = 0.1f, .Duration = 0.05f, .Release = 0.0f, .Gain = 0.5f};
    tone.Notes = {440.0f, 0.0f, 660.0f};
    // Notes start a step apart, at 0.1, 0.2 and 0.3 seconds, and each sounds for 0.05; the 0 in
    // the middle is a rest that still takes its step. The last ends at 0.35. With no release,
    // nothing rings on between them.
    tone.Step = 0.1f;
    sound.Parts.push_back(tone);
    const SoundClip clip = Synthesizer::Render(sound, 1);
    EXPECT_EQ(clip.Samples.size(), At(0.1f + 2 * 0.1f + 0.05f)) << "lasts until its last note ends";
    EXPECT_EQ(Peak(clip.Samples, 0, At(0.1f)), 0.0f) << "silent before its start";
    EXPECT_GT(Peak(clip.Samples, At(0.1f), At(0.15f)), 0.3f) << "first note";
    // Begins a millisecond after the first note ends at 0.15, so rounding to whole samples cannot
    // let its last one in.
    EXPECT_EQ(Peak(clip.Samples, At(0.151f), At(0.3f)), 0.0f) << "the rest is silent";
    EXPECT_GT(Peak(clip.Samples, At(0.3f), At(0.35f)), 0.3f) << "third note";
}

TEST(SynthesizerTest, ALoopingSoundIsItsLengthAndItsTailWrapsToItsStart) {
    SoundDescription sound;
    sound.Loop = true;
    sound.Length = 0.2f;
    // Runs from 0.15 to 0.25 in a clip of 0.2 seconds, so its last 0.05 lands on the first 0.05 of
    // the loop. The ranges checked below stay 0.01 clear of those edges.
    sound.Parts.push_back({.Frequency = 500.0f, .Start = 0.15f, .Duration = 0.1f, .Release = 0.0f});
    const SoundClip clip = Synthesizer::Render(sound, 1);
    ASSERT_EQ(clip.Samples.size(), At(0.2f));
    EXPECT_TRUE(clip.Loop);
    EXPECT_GT(Peak(clip.Samples, 0, At(0.04f)), 0.2f) << "what runs past the end sounds at the start";
    EXPECT_EQ(Peak(clip.Samples, At(0.06f), At(0.14f)), 0.0f);
}

TEST(SynthesizerTest, ALoudMixIsLimitedBelowFullScale) {
    SoundDescription sound;
    for (int i = 0; i < 4; ++i) {
        // Four equal square waves in step at gain 4 would add up to far more than 1 if nothing
        // limited them.
        sound.Parts.push_back(
            {.Wave = Waveform::Square, .Frequency = 100.0f, .Duration = 0.05f, .Gain = 4.0f});
    }
    const SoundClip clip = Synthesizer::Render(sound, 1);
    EXPECT_LE(Peak(clip.Samples, 0, clip.Samples.size()), 1.0f);
}

} // namespace
