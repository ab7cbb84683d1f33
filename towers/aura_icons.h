// The row of small icons over a tower naming the auras it receives, one per aura kind, centred on the tower;
// shown while the tower's tile is selected.
#pragma once

#include "platform/engine/component.h"

#include <memory>
#include <vector>

class GameObject;
class TowerAbilities;
class TowerController;

class AuraIcons : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        GameObject* DamageAura = nullptr;
        GameObject* SpeedAura = nullptr;
        GameObject* RadiusAura = nullptr;
        GameObject* ArmorAura = nullptr;
        float DistIco = 0.54f; // spacing between icons
    };
    // Throws std::invalid_argument when an icon is missing.
    void Configure(const Settings& settings);

    void Show();
    void Close();
    // The first aura of each kind among the towers' abilities, tower after tower, in a row.
    void Set(const std::vector<TowerController*>& towers);

    // The auras shown, in row order.
    const std::vector<std::shared_ptr<TowerAbilities>>& Aura() const { return _aura; }

private:
    GameObject* IconOf(const TowerAbilities& ability) const;

    GameObject* _damageAura = nullptr;
    GameObject* _speedAura = nullptr;
    GameObject* _radiusAura = nullptr;
    GameObject* _armorAura = nullptr;
    float _distIco = 0.54f;
    std::vector<std::shared_ptr<TowerAbilities>> _aura;
};
