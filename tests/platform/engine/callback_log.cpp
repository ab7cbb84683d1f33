// Callback log and the lifecycle order rule it checks.
#include "tests/platform/engine/callback_log.h"

#include "platform/engine/game_object.h"

namespace {

// Follows each component through its life with a set of flags and notes every callback that comes
// out of turn. A Recorder enters itself once, then passes each callback through Run to Record,
// which checks the flags and updates them. Breaks are collected as text instead of stopping the
// run, so a test can read them all at the end, with Unfinished naming the components whose life
// did not close.
const char* CallbackName(Callback callback) {
    switch (callback) {
    case Callback::Awake:
        return "Awake";
    case Callback::OnEnable:
        return "OnEnable";
    case Callback::Start:
        return "Start";
    case Callback::Update:
        return "Update";
    case Callback::LateUpdate:
        return "LateUpdate";
    case Callback::OnDisable:
        return "OnDisable";
    case Callback::OnDestroy:
        return "OnDestroy";
    case Callback::Freed:
        return "Freed";
    }
    return "?";
}

} // namespace

// The index stays valid because states are only ever appended. A pointer would not, since the
// vector may move its elements as it grows.
int CallbackLog::Enter(std::string id) {
    _states.push_back({std::move(id)});
    return static_cast<int>(_states.size()) - 1;
}

void CallbackLog::Break(const State& state, Callback callback, const char* why) {
    _violations.push_back(state.id + "." + CallbackName(callback) + ": " + why);
}

void CallbackLog::Flag(int component, Callback callback, const char* why) {
    Break(_states.at(static_cast<std::size_t>(component)), callback, why);
}

void CallbackLog::Record(int component, Callback callback) {
    State& s = _states.at(static_cast<std::size_t>(component));
    // The line is kept before any check, so a callback out of turn still shows in the log.
    if (_keepLines && callback != Callback::Freed) {
        _lines.push_back(s.id + "." + CallbackName(callback));
    }
    if (s.freed) {
        Break(s, callback, "after the component was freed");
        return;
    }
    if (s.destroyed && callback != Callback::Freed) {
        Break(s, callback, "after OnDestroy");
        return;
    }
    // No return here: the flags are still updated and further checks still run. Start on a
    // component that never woke gives two breaks, "before Awake" and "while disabled".
    if (!s.awake && callback != Callback::Awake && callback != Callback::Freed) {
        Break(s, callback, "before Awake");
    }
    switch (callback) {
    case Callback::Awake:
        if (s.awake) {
            Break(s, callback, "twice");
        }
        s.awake = true;
        break;
    case Callback::OnEnable:
        if (s.enabled) {
            Break(s, callback, "while already enabled");
        }
        s.enabled = true;
        break;
    case Callback::Start:
        if (s.started) {
            Break(s, callback, "twice");
        }
        if (!s.enabled) {
            Break(s, callback, "while disabled");
        }
        s.started = true;
        break;
    case Callback::Update:
    case Callback::LateUpdate:
        if (!s.enabled || !s.started) {
            // One reason is given for each call, and being disabled comes before not having
            // started.
            Break(s, callback, s.enabled ? "before Start" : "while disabled");
        }
        break;
    case Callback::OnDisable:
        if (!s.enabled) {
            Break(s, callback, "while not enabled");
        }
        // started is left set, so a component enabled again may go straight to Update, and a
        // second Start counts as a break.
        s.enabled = false;
        break;
    case Callback::OnDestroy:
        if (s.enabled) {
            Break(s, callback, "before OnDisable");
        }
        s.destroyed = true;
        break;
    case Callback::Freed:
        if (s.enabled) {
            Break(s, callback, "while enabled");
        }
        // A component that never woke may be freed without OnDestroy.
        if (s.awake && !s.destroyed) {
            Break(s, callback, "without OnDestroy");
        }
        s.freed = true;
        break;
    }
}

std::vector<std::string> CallbackLog::Unfinished() const {
    std::vector<std::string> unfinished;
    for (const State& s : _states) {
        if (!s.freed || (s.awake && !s.destroyed)) {
            unfinished.push_back(s.id);
        }
    }
    return unfinished;
}

// Logs the callback first and runs the test's action last, so callbacks set off by the action are
// logged after this one. Freed must not come through here: _actions has seven slots, 0 to 6, and
// Freed is 7, which is why the destructor calls Record directly.
void Recorder::Run(Callback callback) {
    _log->Record(_index, callback);
    const bool running = callback == Callback::OnEnable || callback == Callback::Start ||
                         callback == Callback::Update || callback == Callback::LateUpdate;
    // Awake, OnDisable and OnDestroy are not held to this rule.
    if (running && !GetGameObject().ActiveInHierarchy()) {
        _log->Flag(_index, callback, "while its object is not active in the hierarchy");
    }
    // A copy: the action may replace itself.
    if (const auto action = _actions[static_cast<std::size_t>(callback)]) {
        action(*this);
    }
}
