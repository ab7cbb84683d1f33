// The lab: which permanent upgrades the player bought and which of them apply. The catalogue and its
// groups join with the lab screen; until then no group is open, so no upgrade applies.
#pragma once

#include "platform/engine/component.h"

#include <vector>

class UpdateData;

class LabUpdatesManager : public Component {
public:
    // Reads the bought and seen upgrades from the store (also after a cloud copy replaced it).
    void Init();
    // The applying energy upgrades of the skill group, in group order.
    std::vector<const UpdateData*> GetEnergyUpdates() const;

    const std::vector<int>& LabUpdatesBuyed() const { return _labUpdatesBuyed; }
    const std::vector<int>& LabUpdatesShowed() const { return _labUpdatesShowed; }

private:
    std::vector<int> _labUpdatesBuyed;  // in buying order
    std::vector<int> _labUpdatesShowed; // upgrades whose new-upgrade mark was seen
};
