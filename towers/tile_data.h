// Where a build tile stood when the battle started, as the developer test save keeps it.
#pragma once

struct TileData {
    float X = 0.0f;
    float Y = 0.0f;
    bool IsMove = false;
};
