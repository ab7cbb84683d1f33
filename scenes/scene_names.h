// Names under which the scenes are registered.
#pragma once

namespace SceneNames {
inline constexpr const char* FirstScene = "FirstScene";
inline constexpr const char* MainMenu = "MainMenu";
} // namespace SceneNames
