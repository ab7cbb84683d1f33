// The set-up calls the popup service makes on a popup right after creating it, one small interface per shape
// of arguments. A popup class implements the one its Show operation uses, so the service opens popups of
// every screen without knowing their classes.
#pragma once

#include <functional>
#include <string>

class BattleManager;
class InterfacePanel;
struct LevelStatsData;

namespace PopupSetup {

// The pause, lose and bonus menus of a battle.
class WithBattle {
public:
    virtual ~WithBattle() = default;
    virtual void Show(InterfacePanel* panel, BattleManager* battle) = 0;
};

// The win menu, with this battle's result before any merge with the stored one.
class WithStats {
public:
    virtual ~WithStats() = default;
    virtual void Set(const LevelStatsData& stats) = 0;
};

// The energy refill popup: whether the refill for money is offered.
class WithFlag {
public:
    virtual ~WithFlag() = default;
    virtual void Show(bool value) = 0;
};

// The return reward: the money it pays.
class WithAmount {
public:
    virtual ~WithAmount() = default;
    virtual void Set(int amount) = 0;
};

// The cloud-save choice: the cloud copy's level and money, and what loading it does.
class WithCloudSave {
public:
    virtual ~WithCloudSave() = default;
    virtual void Set(int level, int money, std::function<void()> action) = 0;
};

// The credits and the language choice.
class Plain {
public:
    virtual ~Plain() = default;
    virtual void Show() = 0;
};

// The tutorial's big message, created once and shown again with each new text.
class WithText {
public:
    virtual ~WithText() = default;
    virtual void Show(const std::string& text) = 0;
    virtual void ClosePopup() = 0;
};

} // namespace PopupSetup
