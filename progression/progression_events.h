// Events of the player profile: money and level changes and refused spends.
#pragma once

#include "core/event_manager.h"

// Player money after a change (also sent when the profile is loaded).
class ChangePlayerMoneyEvent : public EventManager::IEvent {
public:
    explicit ChangePlayerMoneyEvent(int newValue) : _newValue(newValue) {}
    int NewValue() const { return _newValue; }

private:
    int _newValue;
};

// Player level after a change (also sent when the profile is loaded).
class ChangePlayerLevelEvent : public EventManager::IEvent {
public:
    explicit ChangePlayerLevelEvent(int newValue) : _newValue(newValue) {}
    int NewValue() const { return _newValue; }

private:
    int _newValue;
};

// A spend was refused: how much money is missing.
class NotEnoughPlayerMoneyEvent : public EventManager::IEvent {
public:
    explicit NotEnoughPlayerMoneyEvent(int notEnoughMoney) : _notEnoughMoney(notEnoughMoney) {}
    int NotEnoughmoney() const { return _notEnoughMoney; }

private:
    int _notEnoughMoney;
};

// A level-gated action was refused: how many player levels are missing.
class NotEnoughPlayerLevelEvent : public EventManager::IEvent {
public:
    explicit NotEnoughPlayerLevelEvent(int notEnoughLevel) : _notEnoughLevel(notEnoughLevel) {}
    int NotEnoughLevel() const { return _notEnoughLevel; }

private:
    int _notEnoughLevel;
};

// The developer panel asks the level selection to remove the chosen level's record, or, when it has none and
// IsOpened is set, to add an empty one (which opens the next level).
class LevelStatChangedByCheatEvent : public EventManager::IEvent {
public:
    explicit LevelStatChangedByCheatEvent(bool isOpened) : _isOpened(isOpened) {}
    bool IsOpened() const { return _isOpened; }

private:
    bool _isOpened;
};
