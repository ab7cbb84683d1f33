// The store's place among the project services; all saving goes through Saver, so it has no behaviour.
#pragma once

#include "platform/engine/component.h"

class SaveManager : public Component {};
