// The rocket pool: rockets in flight and idle ones, reused by their template's HashCode.
#include "battle/units_container.h"
#include "battle/units_container_pooling.h"

#include "towers/rocket_controller.h"

#include <fmt/format.h>

#include <stdexcept>

// Hands out rockets by hash code, taking an idle one before copying the template. A rocket sits in
// the active or idle list and, while idle, also in an index under its own parameters' hash; the
// three pool calls keep the two in step. The CreateRocket overloads share the same lookup and
// differ only in what they pass to Set, while CreateNewRocket guards the key on which the lookup
// depends.
void UnitsContainer::AddToPool(RocketController& element) {
    RocketsDisable.push_back(&element);
    _idleRockets.Add(element, element.TemplateParameters().HashCode);
}
void UnitsContainer::ActivateFromPool(RocketController& element) {
    // The move appends even when the rocket was not in the idle list, so a second activation
    // without a DisableFromPool between would list it twice.
    MoveBetweenPoolLists(RocketsDisable, RocketsActive, element);
    _idleRockets.Remove(element, element.TemplateParameters().HashCode);
}
void UnitsContainer::DisableFromPool(RocketController& element) {
    MoveBetweenPoolLists(RocketsActive, RocketsDisable, element);
    // Must use the same hash that ActivateFromPool removes by, or the index would keep a rocket
    // that is already flying.
    _idleRockets.Add(element, element.TemplateParameters().HashCode);
}

RocketController& UnitsContainer::CreateRocket(const Template& rocket, Vector2 pos, Vector2 targetPos,
                                               float ang, float startSpeed) {
    RocketController* idle = _idleRockets.First(rocket.HashCode);
    RocketController& created = idle ? *idle : CreateNewRocket(rocket);
    // The flight values come from the rocket's own template parameters, so a reused rocket is
    // armed exactly like a new one.
    created.Set(pos, targetPos, ang, startSpeed, created.TemplateParameters());
    return created;
}

RocketController& UnitsContainer::CreateRocket(const Template& rocket, Vector2 pos, Vector2 targetPos,
                                               float ang, float damage, DamageType damageType, float radius,
                                               const std::vector<EnemyType>& enemyTypes,
                                               const Abilities& abilities) {
    RocketController* idle = _idleRockets.First(rocket.HashCode);
    RocketController& created = idle ? *idle : CreateNewRocket(rocket);
    created.Set(pos, targetPos, ang, damage, damageType, radius, enemyTypes, created.TemplateParameters(),
                abilities);
    return created;
}

RocketController& UnitsContainer::CreateRocket(const Template& rocket, Vector2 pos, EnemyController& target,
                                               float ang, float damage, DamageType damageType, float radius,
                                               const std::vector<EnemyType>& enemyTypes,
                                               const Abilities& abilities) {
    RocketController* idle = _idleRockets.First(rocket.HashCode);
    RocketController& created = idle ? *idle : CreateNewRocket(rocket);
    // Passes the enemy itself instead of a point, which selects the homing Set.
    created.Set(pos, target, ang, damage, damageType, radius, enemyTypes, created.TemplateParameters(),
                abilities);
    return created;
}

// A copy keyed otherwise than its template would never be found idle again, and every launch would make
// another rocket.
RocketController& UnitsContainer::CreateNewRocket(const Template& rocket) {
    RocketController& created = CreateNew<RocketController>(rocket, _rockets);
    // With a template hash of 7 and a copy hash of 9, the copy would be filed under 9 while
    // CreateRocket keeps asking for 7.
    if (created.TemplateParameters().HashCode != rocket.HashCode) {
        throw std::invalid_argument(fmt::format("UnitsContainer: rocket template \"{}\" has hash code {}, "
                                                "but its rockets' parameters (id \"{}\") "
                                                "hash to {}",
                                                rocket.Name, rocket.HashCode, created.TemplateParameters().Id,
                                                created.TemplateParameters().HashCode));
    }
    return created;
}
