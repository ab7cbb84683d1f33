// The roads of the battle field, addressed by the road index of an enemy line (child order).
#pragma once

#include "platform/engine/component.h"

#include <vector>

class RoadController;

class RoadsContainer : public Component {
public:
    RoadController& GetRoad(int index) const;
    void ShowRoad(int index) const;
    // Stops every road's runners; arrows already lit finish their fade.
    void CloseRoads() const;
    int RoadCount() const { return static_cast<int>(_roads.size()); }

protected:
    void Awake() override;

private:
    std::vector<RoadController*> _roads;
};
