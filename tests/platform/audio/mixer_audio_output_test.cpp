// The shipped sounds through SDL2_mixer on the dummy driver, listened to after the mix: shots, explosions and
// the battle music are heard, the effects switch silences effects only, and "Losing" changes the music.
#include "platform/audio/audio_system.h"
#include "platform/backends/sdl/mixer_audio_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Copies what the mixer hands the device, and waits (bounded) until enough has been mixed.
class MixCapture {
public:
    // The listener is called from the mixer's thread, so what it shares with Next is touched only
    // under the mutex. It holds a pointer to this object, which therefore has to stay where it was
    // built.
    explicit MixCapture(MixerAudioOutput& output) : _output(output) {
        output.SetMixListener([this](const std::int16_t* samples, std::size_t count) {
            const std::lock_guard lock(_mutex);
            // Whole buffers are taken until there are enough, so the last may overshoot. Between
            // calls _wanted is 0 and nothing is gathered.
            if (_samples.size() < _wanted) {
                _samples.insert(_samples.end(), samples, samples + count);
            }
            _ready.notify_all();
        });
    }
    // The listener must go before the mutex and the samples it uses.
    ~MixCapture() { _output.SetMixListener(nullptr); }

    // The next `seconds` of the mix as mono floats; empty when the mixer stopped mixing.
    std::vector<float> Next(float seconds) {
        std::unique_lock lock(_mutex);
        _samples.clear();
        // Left and right samples alternate, so each moment of sound counts twice.
        _wanted = 2 * static_cast<std::size_t>(seconds * SoundClip::SampleRate);
        // Waiting gives up the lock, which lets the listener add samples; the condition is checked
        // again at each wake, since a buffer may bring too few.
        const bool mixed =
            _ready.wait_for(lock, std::chrono::seconds(20), [&] { return _samples.size() >= _wanted; });
        _wanted = 0;
        std::vector<float> mono;
        if (!mixed) {
            return mono;
        }
        // Dividing the sum by 65536 averages the two sides and scales 16-bit samples to -1..1 in
        // one step: 16384 on both sides gives 0.5.
        for (std::size_t i = 0; i + 1 < _samples.size(); i += 2) {
            mono.push_back((static_cast<float>(_samples[i]) + static_cast<float>(_samples[i + 1])) /
                           65536.0f);
        }
        return mono;
    }

private:
    MixerAudioOutput& _output;
    std::mutex _mutex;
    std::condition_variable _ready;
    std::vector<std::int16_t> _samples;
    std::size_t _wanted = 0;
};

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// Loudness below about 150 Hz, where the bass and the tense layer live.
float LowRms(const std::vector<float>& samples) {
    // The share of the gap to the input that a one-pole low-pass closes with each sample, for a
    // cutoff of 150 Hz.
    const float k = 1.0f - std::exp(-2.0f * 3.14159265f * 150.0f / SoundClip::SampleRate);
    float low = 0.0f;
    double sum = 0.0;
    for (float s : samples) {
        // Slow swings are followed and fast ones mostly average out, so the sum below measures the
        // bass.
        low += k * (s - low);
        sum += static_cast<double>(low) * low;
    }
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

class MixerAudioOutputTest : public testing::Test {
protected:
    // SDL reads the driver's name when audio is opened, so it is set before the first SetUp opens
    // the output.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    void SetUp() override {
        std::ifstream in(std::string(TD_CONTENT_DIR) + "/audio.json");
        ASSERT_TRUE(in);
        std::vector<AudioBankProblem> problems;
        system.Load(AudioBank::Parse(nlohmann::json::parse(in), problems));
        ASSERT_TRUE(problems.empty());
        std::string whyNot;
        output = MixerAudioOutput::Open(whyNot);
        ASSERT_NE(output, nullptr) << whyNot;
        system.SetOutput(output.get());
        capture.emplace(*output);
    }
    // The reverse of SetUp: the capture's destructor still calls the output, and the system must
    // let go of its pointer before the output is destroyed.
    void TearDown() override {
        capture.reset();
        system.SetOutput(nullptr);
        output.reset();
    }

    AudioSystem system;
    std::unique_ptr<MixerAudioOutput> output;
    std::optional<MixCapture> capture;
};

TEST_F(MixerAudioOutputTest, TheDummyDriverSaysItIsHeardNowhere) {
    EXPECT_NE(output->Description().find("dummy"), std::string::npos) << output->Description();
}

TEST_F(MixerAudioOutputTest, ShotsAndExplosionsAreHeardAndTheEffectsSwitchSilencesThem) {
    EXPECT_LT(Peak(capture->Next(0.1f)), 0.001f) << "nothing plays yet";
    for (const char* path :
         {"event:/Towers/MachineGun/Shoot", "event:/Towers/Shotgun/Shoot", "event:/Battle/Explosion"}) {
        system.PlayOneShot(path, {});
        // Next drops what was gathered before, so this listens only to sound mixed after the call
        // above.
        EXPECT_GT(Peak(capture->Next(0.3f)), 0.05f) << path;
    }
    system.SetVcaVolume(AudioBank::EffectsVca, 0.0f);
    capture->Next(1.0f); // the explosion's tail dies away
    system.PlayOneShot("event:/Towers/Shotgun/Shoot", {});
    EXPECT_LT(Peak(capture->Next(0.3f)), 0.001f) << "effects switched off";
}

TEST_F(MixerAudioOutputTest, BattleMusicPlaysWithEffectsOffAndStopsWithMusicOff) {
    system.SetVcaVolume(AudioBank::EffectsVca, 0.0f);
    const int music = system.CreateInstance("event:/Music/Battle_1", {});
    system.Start(music);
    system.SetParameter("Battle", 1.0f);
    EXPECT_GT(Peak(capture->Next(1.0f)), 0.05f) << "music is not an effect";
    system.SetVcaVolume(AudioBank::MusicVca, 0.0f);
    // Thrown away, so that sound mixed around the moment of the switch is not measured as silence.
    capture->Next(0.1f);
    EXPECT_LT(Peak(capture->Next(0.5f)), 0.001f) << "music switched off";
}

TEST_F(MixerAudioOutputTest, LosingBringsInTheTenseLayer) {
    const int music = system.CreateInstance("event:/Music/Battle_1", {});
    system.Start(music);
    system.SetParameter("Battle", 1.0f);
    // Both stretches are equally long, so the two loudness figures compare like with like.
    const float calm = LowRms(capture->Next(2.4f));
    system.SetParameter("Losing", 1.0f);
    const float tense = LowRms(capture->Next(2.4f));
    // A floor for the calm music; without it a silent first stretch would let nearly any sound
    // pass the ratio below. With calm at 0.1, tense has to exceed 0.115.
    EXPECT_GT(calm, 0.005f);
    EXPECT_GT(tense, calm * 1.15f) << "calm " << calm << ", tense " << tense;
}

} // namespace
