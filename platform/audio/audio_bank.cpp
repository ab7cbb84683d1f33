// Reading the audio table: sounds by name, events by path, with a problem for every value out of place.
#include "platform/audio/audio_bank.h"

#include "platform/audio/synthesizer.h"

#include <fmt/format.h>

#include <cmath>
#include <initializer_list>
#include <sstream>

namespace {

using Json = nlohmann::json;

// The limits keep a broken table from asking for minutes of samples or for sounds no one can hear.
constexpr float MaxSeconds = 30.0f;
// Caps the two filter settings as well as the pitch of a tone.
constexpr float MaxFrequency = 20000.0f;
constexpr float MaxGain = 4.0f;

// Walks the JSON and turns it into descriptions, adding a problem for each fault instead of
// throwing or stopping at the first. Each method gets the value together with its path, and
// extends that path on the way down, so a fault deep in a tone is named by its full place. A field
// with a fault keeps the default of its description.
class Reader {
public:
    explicit Reader(std::vector<AudioBankProblem>& problems) : _problems(problems) {}

    void Report(const std::string& path, std::string message) {
        _problems.push_back({path, std::move(message)});
    }

    // Guards the member lookups that follow it: callers go on only when it returns true, since
    // find on a list or a number would give nothing useful to read.
    bool IsObject(const Json& value, const std::string& path) {
        if (value.is_object()) {
            return true;
        }
        Report(path, fmt::format("must be an object, not {}", value.type_name()));
        return false;
    }

    // Catches misspelled names, which would otherwise look like fields left out. A tone with
    // "frequency" instead of "freq" is reported and goes on with its default pitch; the remaining
    // fields are still read.
    void OnlyKnown(const Json& object, const std::string& path,
                   std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (std::string_view name : known) {
                found = found || key == name;
            }
            if (!found) {
                Report(path + "." + key, "unknown field");
            }
        }
    }

    // Writes to out only when the value is present, numeric and within min and max, both included.
    // An absent field is no fault, so the caller's default stands in each of the other cases.
    void Number(const Json& object, const std::string& path, const char* key, float min, float max,
                float& out) {
        const auto it = object.find(key);
        if (it == object.end()) {
            return;
        }
        const std::string at = path + "." + key;
        if (!it->is_number()) {
            Report(at, fmt::format("must be a number, not {}", it->type_name()));
            return;
        }
        const float value = it->get<float>();
        // NaN compares false with both limits and would pass them, hence the separate test for
        // finite values.
        if (!std::isfinite(value) || value < min || value > max) {
            Report(at, fmt::format("{} is outside {} to {}", it->dump(), min, max));
            return;
        }
        out = value;
    }

    // Takes only true and false: 1 or "true" is reported rather than converted, and out stays as
    // it was.
    void Bool(const Json& object, const std::string& path, const char* key, bool& out) {
        const auto it = object.find(key);
        if (it == object.end()) {
            return;
        }
        if (!it->is_boolean()) {
            Report(path + "." + key, fmt::format("must be true or false, not {}", it->type_name()));
            return;
        }
        out = it->get<bool>();
    }

    // Returns a tone even for a faulty value, with defaults where nothing valid was read, so Sound
    // can add one part for each entry of its list.
    ToneDescription Tone(const Json& value, const std::string& path) {
        ToneDescription tone;
        if (!IsObject(value, path)) {
            return tone;
        }
        // This list has to match the fields read below: a field that is read but not named here
        // would be reported as unknown.
        OnlyKnown(value, path,
                  {"wave", "freq", "to", "start", "duration", "attack", "release", "decay", "gain", "lowPass",
                   "highPass", "tremoloRate", "tremoloDepth", "notes", "step"});
        if (const auto it = value.find("wave"); it != value.end()) {
            static const std::map<std::string, Waveform, std::less<>> waves{{"sine", Waveform::Sine},
                                                                            {"square", Waveform::Square},
                                                                            {"saw", Waveform::Saw},
                                                                            {"triangle", Waveform::Triangle},
                                                                            {"noise", Waveform::Noise}};
            // The type is tested first because get<std::string> throws for a value of another
            // type; anything but a string counts as a wave not found.
            const auto wave = it->is_string() ? waves.find(it->get<std::string>()) : waves.end();
            if (wave == waves.end()) {
                Report(path + ".wave",
                       fmt::format("{} is not one of sine, square, saw, triangle, noise", it->dump()));
            } else {
                tone.Wave = wave->second;
            }
        }
        Number(value, path, "freq", 1.0f, MaxFrequency, tone.Frequency);
        Number(value, path, "to", 1.0f, MaxFrequency, tone.FrequencyEnd);
        Number(value, path, "start", 0.0f, MaxSeconds, tone.Start);
        // The lower limit is above zero, so a tone cannot be written with no length at all; "step"
        // has such a limit too.
        Number(value, path, "duration", 0.001f, MaxSeconds, tone.Duration);
        Number(value, path, "attack", 0.0f, MaxSeconds, tone.Attack);
        Number(value, path, "release", 0.0f, MaxSeconds, tone.Release);
        Number(value, path, "decay", 0.0f, MaxSeconds, tone.Decay);
        Number(value, path, "gain", 0.0f, MaxGain, tone.Gain);
        Number(value, path, "lowPass", 0.0f, MaxFrequency, tone.LowPass);
        Number(value, path, "highPass", 0.0f, MaxFrequency, tone.HighPass);
        Number(value, path, "tremoloRate", 0.0f, 100.0f, tone.TremoloRate);
        Number(value, path, "tremoloDepth", 0.0f, 1.0f, tone.TremoloDepth);
        Number(value, path, "step", 0.01f, MaxSeconds, tone.Step);
        // Has to come after "freq" is read, since each "x" among the notes copies tone.Frequency
        // as it stands at that moment.
        if (const auto it = value.find("notes"); it != value.end()) {
            Notes(*it, path + ".notes", tone);
        }
        return tone;
    }

    // "C4 . E4 G4": one step per name; "x" is the tone's own pitch, "." a rest.
    void Notes(const Json& value, const std::string& path, ToneDescription& tone) {
        if (!value.is_string()) {
            Report(path, fmt::format("must be a string of note names, not {}", value.type_name()));
            return;
        }
        // Reading by words splits at whitespace of any length, so extra spaces between the names
        // change nothing.
        std::istringstream words(value.get<std::string>());
        std::string word;
        while (words >> word) {
            // With "freq" at 440, "x C4 x" gives 440, the frequency of C4, and 440 again. A
            // negative result marks a name that cannot be read; the notes before it stay in the
            // tone.
            const float frequency = word == "x" ? tone.Frequency : Synthesizer::NoteFrequency(word);
            if (frequency < 0.0f) {
                Report(path, fmt::format("\"{}\" is not a note (C4, F#3, Bb2, x or .)", word));
                return;
            }
            tone.Notes.push_back(frequency);
        }
        // Reached for an empty string or one of spaces only; an unreadable name has already
        // returned above, so it is not reported twice.
        if (tone.Notes.empty()) {
            Report(path, "holds no notes");
        }
    }

    // Reads one sound, whether it stands in "sounds" or inside an event. As with Tone, the result
    // may be incomplete when problems were added.
    SoundDescription Sound(const Json& value, const std::string& path) {
        SoundDescription sound;
        if (!IsObject(value, path)) {
            return sound;
        }
        OnlyKnown(value, path, {"length", "loop", "parts"});
        Number(value, path, "length", 0.0f, MaxSeconds, sound.Length);
        Bool(value, path, "loop", sound.Loop);
        const auto parts = value.find("parts");
        // An absent list, a value of another type and an empty list share one message. Without
        // parts the checks below have nothing to measure, so reading ends here.
        if (parts == value.end() || !parts->is_array() || parts->empty()) {
            Report(path + ".parts", "must be a list of at least one tone");
            return sound;
        }
        for (std::size_t i = 0; i < parts->size(); ++i) {
            sound.Parts.push_back(Tone((*parts)[i], fmt::format("{}.parts[{}]", path, i)));
        }
        // Number accepts a length of 0, which is fine for a sound played once, but a loop must
        // state where it turns back; its length is not worked out from the parts.
        if (sound.Loop && sound.Length <= 0.0f) {
            Report(path + ".length", "a looping sound needs its length in seconds");
        }
        // Finds when the last tone ends. Each field is within its own limit, yet their sum can
        // exceed it: a start of 20 and a duration of 15 end at 35 s.
        float end = 0.0f;
        for (const ToneDescription& tone : sound.Parts) {
            // The last note starts one step fewer than there are notes after the first. Four notes
            // with start 0.5, step 0.25 and duration 0.3 end at 0.5 + 3 * 0.25 + 0.3 = 1.55 s.
            const float steps = tone.Notes.empty() ? 0.0f : static_cast<float>(tone.Notes.size() - 1);
            end = std::max(end, tone.Start + steps * tone.Step + tone.Duration);
        }
        if (end > MaxSeconds) {
            Report(path, fmt::format("lasts {:.1f} s, longer than {} s", end, MaxSeconds));
        }
        return sound;
    }

private:
    std::vector<AudioBankProblem>& _problems;
};

// Event paths contain a colon and slashes, so they are quoted in brackets rather than joined with
// a dot.
std::string EventPath(const std::string& path) {
    return fmt::format("$.events[\"{}\"]", path);
}

} // namespace

// Reads the sounds before the events, because layers look up sound names in the bank filled so
// far. The bank is returned even when problems were added, so the caller has to look at problems
// to learn whether the table was in order.
AudioBank AudioBank::Parse(const nlohmann::json& table, std::vector<AudioBankProblem>& problems) {
    Reader reader(problems);
    AudioBank bank;
    if (!reader.IsObject(table, "$")) {
        return bank;
    }
    reader.OnlyKnown(table, "$", {"version", "sounds", "events"});
    // The sounds may be absent, since an event can carry its own; the events below may not.
    if (const auto sounds = table.find("sounds");
        sounds != table.end() && reader.IsObject(*sounds, "$.sounds")) {
        for (const auto& [name, value] : sounds->items()) {
            bank._sounds[name] = reader.Sound(value, fmt::format("$.sounds.{}", name));
        }
    }
    const auto events = table.find("events");
    if (events == table.end()) {
        reader.Report("$.events", "missing");
        return bank;
    }
    if (!reader.IsObject(*events, "$.events")) {
        return bank;
    }
    for (const auto& [path, value] : events->items()) {
        const std::string at = EventPath(path);
        // Only reported: the event is still read and stored under the path as written, so its
        // other faults come out in the same pass.
        if (!path.starts_with("event:/")) {
            reader.Report(at, "an event path starts with \"event:/\"");
        }
        if (!reader.IsObject(value, at)) {
            continue;
        }
        reader.OnlyKnown(value, at, {"vca", "volume", "fadeOut", "sound", "layers"});
        AudioEventDescription event;
        event.Path = path;
        const auto vca = value.find("vca");
        // The order of these tests matters: the text is fetched only once the field is known to
        // exist and to be a string. On a fault the group stays empty.
        if (vca == value.end() || !vca->is_string() ||
            (vca->get<std::string>() != EffectsVca && vca->get<std::string>() != MusicVca)) {
            reader.Report(at + ".vca", fmt::format("must be \"{}\" or \"{}\"", EffectsVca, MusicVca));
        } else {
            event.Vca = vca->get<std::string>();
        }
        reader.Number(value, at, "volume", 0.0f, 1.0f, event.Volume);
        reader.Number(value, at, "fadeOut", 0.0f, MaxSeconds, event.FadeOut);

        // A layer's sound is a name from the sounds or a sound of its own, kept under the event's name.
        auto soundOf = [&, &path = path](const Json& sound, const std::string& soundAt,
                                         std::size_t index) -> std::string {
            if (sound.is_string()) {
                const std::string name = sound.get<std::string>();
                // An unknown name is reported but still returned, so the layer stays in the event
                // and FindSound later gives null for it.
                if (!bank._sounds.contains(name)) {
                    reader.Report(soundAt, fmt::format("no sound \"{}\" in $.sounds", name));
                }
                return name;
            }
            // The index is the layer's place in the event, which keeps several such sounds of one
            // event apart: the second layer of "event:/A" gets "event:/A#1".
            const std::string name = fmt::format("{}#{}", path, index);
            bank._sounds[name] = reader.Sound(sound, soundAt);
            return name;
        };
        const auto sound = value.find("sound");
        const auto layers = value.find("layers");
        // True when both are present or both are absent; exactly one is allowed. Such an event is
        // left out of the bank.
        if ((sound == value.end()) == (layers == value.end())) {
            reader.Report(at, "needs either \"sound\" or \"layers\"");
            continue;
        }
        if (sound != value.end()) {
            // The short form becomes a single layer with default volume and no controls, so
            // playback deals with layers only.
            event.Layers.push_back({soundOf(*sound, at + ".sound", 0)});
        } else if (!layers->is_array() || layers->empty()) {
            reader.Report(at + ".layers", "must be a list of at least one layer");
        } else {
            for (std::size_t i = 0; i < layers->size(); ++i) {
                const Json& layer = (*layers)[i];
                const std::string layerAt = fmt::format("{}.layers[{}]", at, i);
                if (!reader.IsObject(layer, layerAt)) {
                    // A skipped layer does not shift the numbering: the next one still uses its
                    // index in the table for its path and its sound name.
                    continue;
                }
                reader.OnlyKnown(layer, layerAt, {"sound", "volume", "once", "parameters"});
                AudioLayerDescription description;
                if (const auto it = layer.find("sound"); it != layer.end()) {
                    description.Sound = soundOf(*it, layerAt + ".sound", i);
                } else {
                    reader.Report(layerAt + ".sound", "missing");
                }
                reader.Number(layer, layerAt, "volume", 0.0f, 1.0f, description.Volume);
                reader.Bool(layer, layerAt, "once", description.Once);
                if (const auto it = layer.find("parameters");
                    it != layer.end() && reader.IsObject(*it, layerAt + ".parameters")) {
                    for (const auto& [name, range] : it->items()) {
                        const std::string rangeAt = fmt::format("{}.parameters.{}", layerAt, name);
                        // The size is checked before the two elements are read, and their types
                        // before get, which throws for a non-number. The first level may be the
                        // higher one: [1, 0] fades a layer out as its parameter rises.
                        if (!range.is_array() || range.size() != 2 || !range[0].is_number() ||
                            !range[1].is_number() || range[0].get<float>() < 0.0f ||
                            range[1].get<float>() < 0.0f || range[0].get<float>() > 1.0f ||
                            range[1].get<float>() > 1.0f) {
                            reader.Report(rangeAt, "must be [level at 0, level at 1], each from 0 to 1");
                            continue;
                        }
                        description.Controls.push_back({name, range[0].get<float>(), range[1].get<float>()});
                    }
                }
                event.Layers.push_back(std::move(description));
            }
        }
        // Stores the event even if its list of layers was faulty and it has none; it is then found
        // but plays nothing.
        bank._events[path] = std::move(event);
    }
    return bank;
}

// The result points into the bank and is valid only as long as the bank keeps that event; null
// means there is no such path.
const AudioEventDescription* AudioBank::FindEvent(std::string_view path) const {
    const auto it = _events.find(path);
    return it == _events.end() ? nullptr : &it->second;
}

const SoundDescription* AudioBank::FindSound(std::string_view name) const {
    const auto it = _sounds.find(name);
    return it == _sounds.end() ? nullptr : &it->second;
}
