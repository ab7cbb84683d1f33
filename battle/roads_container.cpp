// The field's roads by index.
#include "battle/roads_container.h"

#include "battle/road_controller.h"

#include "platform/engine/game_object.h"

#include <fmt/format.h>

#include <stdexcept>

// Awake gathers the direct children that carry a RoadController, and their order gives the index
// that GetRoad checks and ShowRoad passes on. CloseRoads needs no index and goes through the whole
// list.
void RoadsContainer::Awake() {
    _roads.clear();
    _roads.reserve(10);
    for (const ::Transform* child : GetTransform().Children()) {
        // A child without the component takes no number: road, decoration, road become roads 0 and
        // 1.
        if (RoadController* road = child->GetGameObject().GetComponent<RoadController>()) {
            _roads.push_back(road);
        }
    }
}

RoadController& RoadsContainer::GetRoad(int index) const {
    if (index < 0 || index >= RoadCount()) {
        throw std::out_of_range(
            fmt::format("RoadsContainer: an enemy line asks for road {}, but the field has {} roads", index,
                        RoadCount()));
    }
    return *_roads[static_cast<std::size_t>(index)];
}

void RoadsContainer::ShowRoad(int index) const {
    GetRoad(index).ShowDir();
}

void RoadsContainer::CloseRoads() const {
    for (RoadController* road : _roads) {
        road->CloseDir();
    }
}
