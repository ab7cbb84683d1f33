// The bots a scripted battle can be played by when no plan is given.
#pragma once

#include <string>

// Nobody, or the greedy bot.
enum class SimBot { Idle, Greedy };

// "idle" or "greedy"; throws std::invalid_argument naming the bots for anything else.
SimBot BotByName(const std::string& name);
const char* BotName(SimBot bot);
