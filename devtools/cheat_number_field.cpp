// The number input's buttons and display.
#include "devtools/cheat_number_field.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

namespace {

// The step from which the next press goes back to 1.
constexpr int LargestStep = 1000;

// Saturating, so holding the plus button can never wrap round to a large negative amount.
int Add(int value, int amount) {
    // Widened before adding, so the sum itself cannot overflow: 2147483647 + 1000 gives
    // 2147484647, which is then cut back to 2147483647.
    const long long sum = static_cast<long long>(value) + amount;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

} // namespace

void CheatNumberField::Configure(const Settings& settings) {
    if (!settings.Value || !settings.StepText || !settings.Minus || !settings.Plus || !settings.Step) {
        throw std::invalid_argument(
            "CheatNumberField::Configure: the texts and all three buttons are needed");
    }
    _settings = settings;
}

void CheatNumberField::Awake() {
    // One pointer stands for all five, because `Configure` stores the settings only when none is
    // missing.
    if (!_settings.Value) {
        throw std::logic_error("CheatNumberField on \"" + GetGameObject().Name() + "\" was not configured");
    }
    // The listeners read the value and the step at the moment of the press, so a changed step
    // counts at once: value 5 with step 10 goes to -5.
    _settings.Minus->onClick.AddListener([this] { SetValue(Add(_value, -_step)); });
    _settings.Plus->onClick.AddListener([this] { SetValue(Add(_value, _step)); });
    _settings.Step->onClick.AddListener([this] { NextStep(); });
    Show();
}

void CheatNumberField::SetValue(int value) {
    _value = value;
    Show();
}

void CheatNumberField::NextStep() {
    // From 100 the step goes to 1000, and from 1000 back to 1.
    _step = _step >= LargestStep ? 1 : _step * 10;
    Show();
}

void CheatNumberField::Show() {
    _settings.Value->SetText(fmt::format("{}", _value));
    _settings.StepText->SetText(fmt::format("±{}", _step));
}
