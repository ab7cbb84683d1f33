// The developer panel's requests to a running battle, and the test save's reload.
#pragma once

#include "battle/battle_state.h"
#include "battle/test_save_data.h"
#include "core/event_manager.h"

// Battle money += Value.
class LevelMoteyChangedByCheatEvent : public EventManager::IEvent {
public:
    explicit LevelMoteyChangedByCheatEvent(int value) : _value(value) {}
    int Value() const { return _value; }

private:
    int _value;
};

// The battle jumps to this state (a win or a loss, with its menu).
class LevelStateChangedByCheatEvent : public EventManager::IEvent {
public:
    explicit LevelStateChangedByCheatEvent(BattleState state) : _state(state) {}
    BattleState State() const { return _state; }

private:
    BattleState _state;
};

// The level of a test save has loaded; the battle and its tiles take back what the record holds.
class TestSaveLoadedEvent : public EventManager::IEvent {
public:
    explicit TestSaveLoadedEvent(const TestSaveData& data) : _data(&data) {}
    const TestSaveData& Data() const { return *_data; }

private:
    const TestSaveData* _data;
};
