// The view of a countdown display (the energy panel's timer): its text, its button and the object that
// shows or hides the countdown.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"

// Plain objects until the interface toolkit brings text and button widgets to hold instead.
class Timer : public Component {
public:
    ObjectRef<GameObject> Text;
    ObjectRef<GameObject> Button;
    ObjectRef<GameObject> TimerObject;
};
