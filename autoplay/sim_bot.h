// The bots a scripted battle can be played by when no plan is given.
#pragma once

#include <string>

// Nobody; the greedy bot, towers and the charged skills and air support; or the greedy bot with towers only,
// to weigh what the abilities add.
enum class SimBot { Idle, Greedy, GreedyTowers };

// "idle", "greedy" or "greedy-towers"; throws std::invalid_argument naming the bots for anything else.
SimBot BotByName(const std::string& name);
const char* BotName(SimBot bot);
