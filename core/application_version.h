// The game's version, as the settings screen and `td --version` show it. It comes from the project's version
// in the build, so there is one place to change it.
#pragma once

#include <string_view>

std::string_view ApplicationVersion();
