// A log of component callbacks for the engine tests, checking as it goes that each component's callbacks
// come in the lifecycle order: Awake, OnEnable, Start, Update/LateUpdate, OnDisable, OnDestroy, then freed.
#pragma once

#include "platform/engine/component.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

enum class Callback { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy, Freed };

class CallbackLog {
public:
    // Lines ("id.Callback") are kept only when asked; long randomised runs check the order alone.
    explicit CallbackLog(bool keepLines = true) : _keepLines(keepLines) {}

    int Enter(std::string id);
    void Record(int component, Callback callback);
    // A break of the rule seen by the component itself.
    void Flag(int component, Callback callback, const char* why);

    // Every line but the frees, which the order rule covers.
    const std::vector<std::string>& Lines() const { return _lines; }
    void ClearLines() { _lines.clear(); }
    // Each break of the order rule, naming the component and the callback that came out of turn.
    const std::vector<std::string>& Violations() const { return _violations; }
    // Components that woke but were freed without OnDestroy, or are not freed yet.
    std::vector<std::string> Unfinished() const;

private:
    struct State {
        std::string id;
        bool awake = false;
        bool enabled = false;
        bool started = false;
        bool destroyed = false;
        bool freed = false;
    };
    void Break(const State& state, Callback callback, const char* why);

    bool _keepLines;
    std::vector<State> _states;
    std::vector<std::string> _lines;
    std::vector<std::string> _violations;
};

// A component that logs every callback and runs an optional action from each.
class Recorder : public Component {
public:
    Recorder(CallbackLog& log, std::string id) : _log(&log), _index(log.Enter(std::move(id))) {}
    ~Recorder() override { _log->Record(_index, Callback::Freed); }

    void On(Callback callback, std::function<void(Recorder&)> action) {
        _actions[static_cast<std::size_t>(callback)] = std::move(action);
    }

protected:
    void Awake() override { Run(Callback::Awake); }
    void OnEnable() override { Run(Callback::OnEnable); }
    void Start() override { Run(Callback::Start); }
    void Update() override { Run(Callback::Update); }
    void LateUpdate() override { Run(Callback::LateUpdate); }
    void OnDisable() override { Run(Callback::OnDisable); }
    void OnDestroy() override { Run(Callback::OnDestroy); }

private:
    void Run(Callback callback);

    CallbackLog* _log;
    int _index;
    std::array<std::function<void(Recorder&)>, 7> _actions;
};
