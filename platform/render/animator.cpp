// The animator.
#include "platform/render/animator.h"

#include "platform/engine/time.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

// Plays one clip at a time out of a list and calls the events whose times each step passes over.
// Update hands the frame time to Advance, which first lets a set trigger switch clips through Play
// and then moves the time on, with FireEvents run on each stretch covered. Callbacks may call Play
// themselves, so the code compares the current clip index after firing before it stores its own
// time.
void Animator::AddClip(AnimationClip clip) {
    // Written as a negation so that NaN is refused too. NormalizedTime divides by the length, and
    // the loop in Advance subtracts it until the time fits.
    if (!(clip.Length > 0.0f)) {
        throw std::invalid_argument(fmt::format(
            "Animator::AddClip: clip '{}' needs a positive length, got {}", clip.Name, clip.Length));
    }
    for (const AnimationClip& existing : _clips) {
        if (existing.Name == clip.Name) {
            throw std::invalid_argument(
                fmt::format("Animator::AddClip: clip '{}' is already added", clip.Name));
        }
    }
    _clips.push_back(std::move(clip));
    if (_current < 0) {
        _current = 0;
        _time = 0.0f;
        _fresh = true;
    }
}

void Animator::AddTriggerTransition(const std::string& trigger, const std::string& clip) {
    // A second transition for the same trigger replaces the first. The clip name is looked up only
    // when the trigger is taken, so the clip may be added later.
    _triggerTransitions[trigger] = clip;
}

void Animator::Play(const std::string& clip) {
    for (std::size_t i = 0; i < _clips.size(); ++i) {
        if (_clips[i].Name == clip) {
            _current = static_cast<int>(i);
            _time = 0.0f;
            _fresh = true;
            return;
        }
    }
    throw std::invalid_argument(fmt::format("Animator::Play: no clip '{}' on '{}'", clip,
                                            _clips.empty() ? std::string("an animator without clips")
                                                           : std::string("this animator")));
}

bool Animator::GetBool(const std::string& name) const {
    const auto found = _bools.find(name);
    return found != _bools.end() && found->second;
}

float Animator::GetFloat(const std::string& name) const {
    const auto found = _floats.find(name);
    return found == _floats.end() ? 0.0f : found->second;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const auto found = _triggers.find(name);
    return found != _triggers.end() && found->second;
}

const AnimationClip* Animator::Current() const {
    return _current < 0 ? nullptr : &_clips[static_cast<std::size_t>(_current)];
}

const std::string& Animator::CurrentClipName() const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::string none;
    const AnimationClip* clip = Current();
    return clip == nullptr ? none : clip->Name;
}

float Animator::CurrentClipLength() const {
    const AnimationClip* clip = Current();
    return clip == nullptr ? 0.0f : clip->Length;
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = Current();
    return clip == nullptr ? 0.0f : _time / clip->Length;
}

void Animator::Update() {
    Advance(Time::DeltaTime());
}

void Animator::Advance(float deltaSeconds) {
    // The map is walked in name order and at most one transition is taken per call. With "hit" and
    // "move" both set, "hit" switches now and "move" stays set for the next call. A trigger
    // without a transition stays set until ResetTrigger.
    for (auto& [trigger, set] : _triggers) {
        if (!set) {
            continue;
        }
        const auto transition = _triggerTransitions.find(trigger);
        if (transition != _triggerTransitions.end()) {
            set = false;
            Play(transition->second);
            break;
        }
    }
    const AnimationClip* clip = Current();
    if (clip == nullptr) {
        return;
    }
    const float step = deltaSeconds * _speed;
    // Zero or negative speed leaves the time alone, but a trigger above has already been able to
    // switch the clip.
    if (step <= 0.0f) {
        return;
    }
    const float from = _time;
    float to = _time + step;
    // A callback may switch clips; the copy keeps the loop safe and a switch ends this advance.
    const int playing = _current;
    if (!clip->Loop) {
        FireEvents(*clip, from, to, _fresh);
        // After a switch, Play has already reset the time and the fresh flag for the new clip, and
        // storing them here would overwrite that.
        if (_current == playing) {
            _time = to;
            _fresh = false;
        }
        return;
    }
    bool includeFrom = _fresh;
    float start = from;
    // One turn for each end of the clip reached. With length 1, from 0.9 and a step of 0.3, events
    // after 0.9 fire first, then to becomes 0.2 and the last call below covers the new pass from 0
    // to 0.2.
    while (to >= clip->Length) {
        FireEvents(*clip, start, clip->Length, includeFrom);
        if (_current != playing) {
            return;
        }
        to -= clip->Length;
        start = 0.0f;
        includeFrom = true;
    }
    FireEvents(*clip, start, to, includeFrom);
    if (_current == playing) {
        _time = to;
        _fresh = false;
    }
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    const std::vector<AnimationEvent> events = clip.Events;
    const int playing = _current;
    for (const AnimationEvent& event : events) {
        const bool after = includeFrom ? event.Time >= from : event.Time > from;
        // On a loop the end time belongs to the next pass's start.
        const bool before = clip.Loop ? event.Time < to : event.Time <= to;
        // An event may have no callback, and calling an empty std::function would throw.
        if (after && before && event.Callback) {
            event.Callback();
            if (_current != playing) {
                return;
            }
        }
    }
}
