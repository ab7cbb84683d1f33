// The game without a display: frames run as fast as the CPU allows with an optional input script, and a
// screenshot drawn by SDL's software renderer into an offscreen surface and written as a PNG.
#pragma once

#include <filesystem>

class Engine;
class InputScript;
class Sprites;

// Installs the script (when given) and runs frames steps.
void RunHeadlessFrames(Engine& engine, int frames, InputScript* script = nullptr);

// Draws the current frame at Screen's size and writes it to path as a PNG, through a temporary file so a
// failed shot leaves nothing half-written. Throws std::runtime_error naming the path and SDL's reason.
void SaveScreenshot(Engine& engine, const Sprites& sprites, const std::filesystem::path& path);
