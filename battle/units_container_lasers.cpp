// The laser beam pool.
#include "battle/units_container.h"
#include "battle/units_container_pooling.h"

#include "towers/laser_controller.h"

// Keeps a pooled beam in two records, the active or idle list and an index of idle beams by hash
// code, and the three pool calls update both together so that an activated beam is not handed out
// a second time. CreateLaser asks the index first and arms whatever it gets.
void UnitsContainer::AddToPool(LaserController& element) {
    LasersDisable.push_back(&element);
    _idleLasers.Add(element, element.Parameters().HashCode);
}
void UnitsContainer::ActivateFromPool(LaserController& element) {
    MoveBetweenPoolLists(LasersDisable, LasersActive, element);
    _idleLasers.Remove(element, element.Parameters().HashCode);
}
void UnitsContainer::DisableFromPool(LaserController& element) {
    MoveBetweenPoolLists(LasersActive, LasersDisable, element);
    _idleLasers.Add(element, element.Parameters().HashCode);
}

// A new life copies the values the beam's template gave, so a reused beam starts its lifetime afresh.
LaserController& UnitsContainer::CreateLaser(const Template& laser, LaserTower& tower, EnemyController& enemy,
                                             float damage, const Abilities& abilities) {
    // Null when no idle beam has this hash code.
    LaserController* idle = _idleLasers.First(laser.HashCode);
    LaserController& created = idle ? *idle : CreateNewLaser(laser);
    created.Set(tower, enemy, damage, created.TemplateParameters(), abilities);
    return created;
}

LaserController& UnitsContainer::CreateNewLaser(const Template& laser) {
    // With _lasers null the beam goes under the container itself.
    return CreateNew<LaserController>(laser, _lasers);
}
