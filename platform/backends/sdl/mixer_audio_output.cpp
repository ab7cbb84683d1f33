// SDL2_mixer output: 44.1 kHz stereo, the format asked for being the format used (SDL converts for the
// device), so clips are made once in that format.
#include "platform/backends/sdl/mixer_audio_output.h"

#include "platform/backends/sdl/alsa_log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Opens an SDL_mixer device, turns mono clips into stereo chunks and plays them on a fixed set of
// channels split between looping and one-shot sounds. A clip is added under an id, Play puts it on
// an idle channel and returns a voice number, and later volume and stop calls find the channel
// again through that number. A voice number stays tied to its channel until Play gives the channel
// to another sound. The post-mix hook passes finished buffers to a listener on SDL's audio thread.
constexpr int ChunkFrames = 1024;

// Maps 0..1 onto the mixer's 0..128 scale, so 0.5 becomes 64; values outside the range are clamped
// first.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open(std::string& whyNot) {
    RouteAlsaErrorsToLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = fmt::format("no audio driver ({})", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudioDevice(SoundClip::SampleRate, AUDIO_S16SYS, 2, ChunkFrames, nullptr, 0) != 0) {
        whyNot = fmt::format("no sound device ({})", Mix_GetError());
        // Undoes the SDL_InitSubSystem above, as no object exists yet whose destructor would.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(Channels);
    // Reservation only affects the mixer's automatic channel choice; Play names its channel
    // itself, so its two loops are what keep the split.
    Mix_ReserveChannels(LoopChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    const std::string name = driver ? driver : "unknown";
    std::string description =
        name == "dummy" ? "SDL2_mixer on the dummy audio driver: mixed, but nothing is heard"
                        : fmt::format("SDL2_mixer on {}, {} Hz stereo", name, SoundClip::SampleRate);
    return std::unique_ptr<MixerAudioOutput>(new MixerAudioOutput(std::move(description)));
}

// The hook goes first because it holds this object's pointer. Channels are halted before their
// chunks are freed, and the device closes before the audio subsystem shuts down.
MixerAudioOutput::~MixerAudioOutput() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [id, clip] : _clips) {
        Mix_FreeChunk(clip->Chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioOutput::AddClip(int id, const SoundClip& sound) {
    if (const auto old = _clips.find(id); old != _clips.end()) {
        // Any channel may still be reading the old chunk, so all of them stop before it is freed;
        // replacing a clip therefore silences every sound.
        Mix_HaltChannel(-1);
        Mix_FreeChunk(old->second->Chunk);
        _clips.erase(old);
    }
    auto clip = std::make_unique<Clip>();
    // An empty sound still gets one silent stereo frame, so the chunk never has zero length.
    clip->Samples.resize(std::max<std::size_t>(1, sound.Samples.size()) * 2, 0);
    for (std::size_t i = 0; i < sound.Samples.size(); ++i) {
        const auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(sound.Samples[i], -1.0f, 1.0f) * 32767.0f));
        // The same value goes to left and right: a sample of 0.5 is stored as 16384 in both.
        clip->Samples[2 * i] = value;
        clip->Samples[2 * i + 1] = value;
    }
    // The chunk borrows the samples, which live as long as the clip.
    clip->Chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->Samples.data()),
                                    static_cast<Uint32>(clip->Samples.size() * sizeof(std::int16_t)));
    // Without a chunk nothing is stored, and Play then returns 0 for this id.
    if (clip->Chunk) {
        _clips.emplace(id, std::move(clip));
    }
}

int MixerAudioOutput::Play(int id, float volume, float pan, bool loop) {
    const auto clip = _clips.find(id);
    if (clip == _clips.end()) {
        return 0;
    }
    int channel = -1;
    if (loop) {
        for (int c = 0; c < LoopChannels && channel < 0; ++c) {
            if (!Mix_Playing(c)) {
                channel = c;
            }
        }
    } else {
        for (int c = LoopChannels; c < Channels && channel < 0; ++c) {
            if (!Mix_Playing(c)) {
                channel = c;
            }
        }
    }
    if (channel < 0) {
        return 0; // every channel busy: this sound goes unheard
    }
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, while the centre
    // leaves both at 255.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p))),
                   static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p))));
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, clip->second->Chunk, loop ? -1 : 0) < 0) {
        return 0;
    }
    const int voice = _nextVoice++;
    // Overwriting the entry is what retires the channel's previous voice, so ChannelOf no longer
    // finds it.
    _channelVoices[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int MixerAudioOutput::ChannelOf(int voice) const {
    const auto it = std::find(_channelVoices.begin(), _channelVoices.end(), voice);
    return it == _channelVoices.end() ? -1 : static_cast<int>(it - _channelVoices.begin());
}

void MixerAudioOutput::SetVolume(int voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

void MixerAudioOutput::Stop(int voice, float fadeSeconds) {
    const int channel = ChannelOf(voice);
    if (channel < 0) {
        return;
    }
    const int ms = static_cast<int>(std::lround(fadeSeconds * 1000.0f));
    // Fades that round to 0 ms, such as 0.0004 s, and negative ones cut the sound at once. A
    // fading channel still counts as playing, so Play does not reuse it until the fade ends.
    if (ms > 0) {
        Mix_FadeOutChannel(channel, ms);
    } else {
        Mix_HaltChannel(channel);
    }
}

void MixerAudioOutput::PostMix(void* self, std::uint8_t* stream, int length) {
    auto& output = *static_cast<MixerAudioOutput*>(self);
    if (output._listener) {
        // The length is in bytes and the count covers both sides: 4096 bytes are 2048 samples, or
        // 1024 stereo frames.
        output._listener(reinterpret_cast<const std::int16_t*>(stream),
                         static_cast<std::size_t>(length) / sizeof(std::int16_t));
    }
}

void MixerAudioOutput::SetMixListener(MixListener listener) {
    // Taking the hook away first waits for a mix in progress, so the listener is never swapped under it.
    Mix_SetPostMix(nullptr, nullptr);
    _listener = std::move(listener);
    if (_listener) {
        Mix_SetPostMix(&MixerAudioOutput::PostMix, this);
    }
}
