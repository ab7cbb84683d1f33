// The air-support pools: planes and targeting circles, reused by their template's HashCode.
#include "battle/units_container.h"
#include "battle/units_container_pooling.h"

#include "abilities/support_area.h"
#include "abilities/support_plane_controller.h"

#include <fmt/format.h>

#include <stdexcept>

namespace {

// A copy keyed otherwise than its template would never be found idle again, and every call would make
// another one.
template <class T> void RequireSameHash(const T& created, const Template& templ, const char* kind) {
    // For a template hash of 4 and a copy hash of 5, the factory would look under 4 and the pool
    // would file under 5, so the mismatch stops here.
    if (created.HashCode != templ.HashCode) {
        throw std::invalid_argument(
            fmt::format("UnitsContainer: {} template \"{}\" has hash code {}, but its "
                        "copies hash to {}",
                        kind, templ.Name, templ.HashCode, created.HashCode));
    }
}

} // namespace

// A new plane enters both the idle list and the index by hash; CreateSupport searches only the
// index.
void UnitsContainer::AddToPool(SupportPlaneController& element) {
    SupportsDisable.push_back(&element);
    _idleSupports.Add(element, element.HashCode);
}
void UnitsContainer::ActivateFromPool(SupportPlaneController& element) {
    MoveBetweenPoolLists(SupportsDisable, SupportsActive, element);
    // Taking the plane out of the index keeps CreateSupport from giving it to a second caller
    // while it flies.
    _idleSupports.Remove(element, element.HashCode);
}
void UnitsContainer::DisableFromPool(SupportPlaneController& element) {
    MoveBetweenPoolLists(SupportsActive, SupportsDisable, element);
    _idleSupports.Add(element, element.HashCode);
}

void UnitsContainer::AddToPool(SupportArea& element) {
    SupportAreasDisable.push_back(&element);
    _idleSupportAreas.Add(element, element.HashCode);
}
// Expects an idle circle: the move appends to the active list whether or not it found the circle
// in the idle one.
void UnitsContainer::ActivateFromPool(SupportArea& element) {
    MoveBetweenPoolLists(SupportAreasDisable, SupportAreasActive, element);
    _idleSupportAreas.Remove(element, element.HashCode);
}
void UnitsContainer::DisableFromPool(SupportArea& element) {
    MoveBetweenPoolLists(SupportAreasActive, SupportAreasDisable, element);
    _idleSupportAreas.Add(element, element.HashCode);
}

SupportPlaneController& UnitsContainer::CreateSupport(const Template& support, Vector2 targetPos, float ang,
                                                      Vector2 deltaPos, float targetRadius, float delay) {
    SupportPlaneController* idle = _idleSupports.First(support.HashCode);
    SupportPlaneController& created = idle ? *idle : CreateNewSupport(support);
    // Every flight value is passed again, so nothing from a reused plane's last strike needs to be
    // kept.
    created.Set(targetPos, ang, deltaPos, targetRadius, delay);
    return created;
}

SupportArea& UnitsContainer::CreateSupportArea(const Template& area, AbilityTypes type, float radius,
                                               float delay) {
    SupportArea* idle = _idleSupportAreas.First(area.HashCode);
    // Type and radius reach only a new circle. If an idle one was made with radius 3, a call
    // asking for 5 still gets 3, so circles that differ in kind or radius need templates with
    // different hash codes.
    SupportArea& created = idle ? *idle : CreateNewSupportArea(area, type, radius);
    created.Set(delay);
    return created;
}

SupportPlaneController& UnitsContainer::CreateNewSupport(const Template& support) {
    SupportPlaneController& created = CreateNew<SupportPlaneController>(support, _supports);
    RequireSameHash(created, support, "support plane");
    return created;
}

SupportArea& UnitsContainer::CreateNewSupportArea(const Template& area, AbilityTypes type, float radius) {
    // Repeats the steps of CreateNew instead of calling it, because CreateNew runs Init without
    // arguments and a circle needs its type and radius there.
    GameObject& copy =
        _instantiator->Instantiate(area, _supportAreas ? _supportAreas : &GetTransform(), false);
    SupportArea* created = copy.GetComponent<SupportArea>();
    if (!created) {
        throw std::invalid_argument("UnitsContainer: template \"" + area.Name + "\" has no SupportArea");
    }
    created->Init(type, radius);
    // Comes after Init, as in CreateNewSupport, where CreateNew has already run it.
    RequireSameHash(*created, area, "support area");
    return *created;
}
