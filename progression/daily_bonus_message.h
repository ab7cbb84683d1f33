// The main menu's note that the daily bonus is ready; pressing it leads to the bonus button.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <functional>

class AnalyticsManager;
class Button;
class DailyBonusManager;

class DailyBonusMessage : public Component {
public:
    // The main menu's way to the daily reward (the menu shows its bonus button).
    using ShowDailyReward = std::function<void()>;

    // Set before the object wakes; throws std::invalid_argument without a button.
    void Configure(Button& button, ShowDailyReward showDailyReward);
    void Inject(const Container& container) override;

    // Shown exactly while the bonus is available and ready.
    void Refresh();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    DailyBonusManager* _dailyBonusManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    ObjectRef<Button> _button;
    ShowDailyReward _showDailyReward;
};
