// Turns the frame's pointers from Input into interface events: enter and exit while hovering, press,
// release, click (down and up over the same handler without moving past the drag threshold), and begin
// drag, drag and end drag once a pressed pointer moves past the threshold. Each pointer is hit tested
// against the canvases, then the world raycasters.
#pragma once

#include "platform/ui/pointer_event_data.h"
#include "platform/ui/raycast_result.h"

#include <cstdint>
#include <vector>

class EventSystem;

class PointerInputModule {
public:
    explicit PointerInputModule(EventSystem& system);

    // One frame: every touch, then pointer 0 hovering while it is not held.
    void Process();
    // Releases every press without a click and leaves every hovered object (the event system is going).
    void ReleaseAll();
    const PointerEventData* GetPointerData(int pointerId) const;

private:
    struct Slot {
        PointerEventData data;
        bool inUse = false;
        bool seen = false; // had a touch this frame
        // The hit test in data is for this position, as the interface stood at this generation.
        bool hitTested = false;
        Vector2 hitTestPosition;
        std::uint64_t hitTestGeneration = 0;
    };

    Slot& SlotFor(int pointerId);
    // Hit tests the pointer at its position unless it rests where its last hit test was and the interface
    // has not changed since.
    void RaycastIfStale(Slot& slot, bool rests);
    void Raycast(PointerEventData& data);
    void EnterAndExit(PointerEventData& data, GameObject* target);
    void Press(PointerEventData& data);
    void Drag(PointerEventData& data);
    void Release(PointerEventData& data, bool canceled);

    EventSystem& _system;
    std::vector<Slot> _slots;
    std::vector<RaycastResult> _results;
};
