// Bot names as the command line writes them.
#include "devtools/sim_bot.h"

#include <stdexcept>

SimBot BotByName(const std::string& name) {
    if (name == "idle") {
        return SimBot::Idle;
    }
    if (name == "greedy") {
        return SimBot::Greedy;
    }
    throw std::invalid_argument("sim: no bot named \"" + name + "\" (bots: idle, greedy)");
}

const char* BotName(SimBot bot) {
    return bot == SimBot::Greedy ? "greedy" : "idle";
}
