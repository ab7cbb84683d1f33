// Bot names as the command line writes them.
#include "autoplay/sim_bot.h"

#include <stdexcept>

// The match is exact, including case. BotName gives back the same spellings, so a name survives
// the trip both ways.
SimBot BotByName(const std::string& name) {
    if (name == "idle") {
        return SimBot::Idle;
    }
    if (name == "greedy") {
        return SimBot::Greedy;
    }
    if (name == "greedy-towers") {
        return SimBot::GreedyTowers;
    }
    throw std::invalid_argument("sim: no bot named \"" + name + "\" (bots: idle, greedy, greedy-towers)");
}

const char* BotName(SimBot bot) {
    switch (bot) {
    case SimBot::Greedy:
        return "greedy";
    case SimBot::GreedyTowers:
        return "greedy-towers";
    case SimBot::Idle:
        // Idle shares the final return, which also answers for a value outside the enum.
        break;
    }
    return "idle";
}
