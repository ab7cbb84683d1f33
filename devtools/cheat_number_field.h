// The developer panel's number input. The engine has no text entry, so the number is set with a minus and
// a plus button by a step that a third button cycles through 1, 10, 100 and 1000.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

class Button;
class Text;

class CheatNumberField : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        ::Text* Value = nullptr;
        ::Text* StepText = nullptr;
        Button* Minus = nullptr;
        Button* Plus = nullptr;
        Button* Step = nullptr;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);

    int Value() const { return _value; }
    int Step() const { return _step; }
    void SetValue(int value);

protected:
    void Awake() override;

private:
    void NextStep();
    void Show();

    Settings _settings;
    int _value = 0;
    int _step = 1;
};
