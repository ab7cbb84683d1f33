// Quitting the game from inside it (the exit confirmation's yes). The window installs the way it closes;
// without a window (tools and tests) the request is only remembered.
#pragma once

#include <functional>

namespace ApplicationQuit {

void Request();
// Whether a quit has been asked for since the handler was last set.
bool IsRequested();
// What a request does; none clears it. Setting a handler clears an earlier request.
void SetHandler(std::function<void()> handler);

} // namespace ApplicationQuit
