// A small animator: named clips with a length and timed events, named bool, float and trigger parameters,
// and trigger transitions from one clip to another. Clip events are how the moving tiles lock and unlock
// at the right moments of their motion.
#pragma once

#include "platform/engine/component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

struct AnimationEvent {
    float Time = 0.0f; // seconds into the clip
    std::function<void()> Callback;
};

struct AnimationClip {
    std::string Name;
    float Length = 1.0f;
    bool Loop = false;
    std::vector<AnimationEvent> Events;
};

class Animator : public Component {
public:
    // The first clip added is the one playing at the start. Throws on a non-positive length or a name in use.
    void AddClip(AnimationClip clip);
    // A set trigger switches to the clip (from any clip) on the next update and is consumed.
    void AddTriggerTransition(const std::string& trigger, const std::string& clip);
    // Restarts the named clip from its beginning. Throws naming the clip when it is unknown.
    void Play(const std::string& clip);

    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    // False for a parameter never set.
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name) { _triggers[name] = true; }
    void ResetTrigger(const std::string& name) { _triggers[name] = false; }
    bool IsTriggerSet(const std::string& name) const;

    // Multiplies the clip's playback; 0 holds it.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Empty and 0 while no clip is added.
    const std::string& CurrentClipName() const;
    float CurrentClipLength() const;
    // Seconds into the current clip.
    float CurrentTime() const { return _time; }
    // Time over length; past 1 once a clip without loop has ended.
    float NormalizedTime() const;

    // Moves the clip on by delta seconds (before speed), firing every event passed on the way.
    void Advance(float deltaSeconds);

protected:
    void Update() override;

private:
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    const AnimationClip* Current() const;

    std::vector<AnimationClip> _clips;
    std::map<std::string, std::string> _triggerTransitions;
    std::map<std::string, bool> _bools;
    std::map<std::string, float> _floats;
    std::map<std::string, bool> _triggers;
    int _current = -1;
    float _time = 0.0f;
    bool _fresh = true; // events at time 0 are still due
    float _speed = 1.0f;
};
