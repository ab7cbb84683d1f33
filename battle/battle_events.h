// Events the battle controller sends.
#pragma once

#include "core/event_manager.h"
#include "progression/ability_types.h"

// Battle money changed; tower buttons refresh whether they are affordable.
class ChangeBattleMoneyEvent : public EventManager::IEvent {
public:
    explicit ChangeBattleMoneyEvent(int newValue) : _newValue(newValue) {}
    int NewValue() const { return _newValue; }

private:
    int _newValue;
};

// One charge of a skill or air-support kind was bought in the bonus menu; its button adds the charge.
class BonusMenuAbilityBuyedEvent : public EventManager::IEvent {
public:
    explicit BonusMenuAbilityBuyedEvent(AbilityTypes type) : _type(type) {}
    AbilityTypes Type() const { return _type; }

private:
    AbilityTypes _type;
};
