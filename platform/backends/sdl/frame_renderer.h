// Draws one frame onto an SDL renderer: the world's sprites and lines through the main camera, then every
// interface graphic back to front. The window and headless screenshots share it.
#pragma once

#include "platform/backends/sdl/text_renderer.h"
#include "platform/render/world_draw_list.h"
#include "platform/ui/canvas.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class Engine;
class Image;
class LineRenderer;
class Sprites;
struct Sprite;

class FrameRenderer {
public:
    // Throws std::runtime_error when the interface font cannot be opened.
    FrameRenderer(SDL_Renderer* renderer, const Sprites& sprites,
                  std::filesystem::path fontFolder = TextRenderer::DefaultFontFolder());
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Clears to the main camera's background and draws the engine's scenes; the output is Screen's size.
    void Draw(Engine& engine);

private:
    struct CachedTexture {
        SDL_Texture* Texture = nullptr;
        std::uint32_t Revision = 0;
    };
    // A sprite already scaled to the whole pixels it covers on screen and tinted, for the software renderer:
    // its scaled or tinted copies go through SDL's slowest general blitter, plain same-size ones through a
    // fast blending loop.
    struct ScaledCopy {
        SDL_Texture* Texture = nullptr;
        std::uint32_t Revision = 0;
        int Width = 0;
        int Height = 0;
        SDL_Color Tint{};
        std::uint64_t LastFrame = 0;
    };

    // Null for a sprite without pixels. Kept per picture, so the names of one picture share its texture.
    SDL_Texture* Texture(const Sprite& sprite);
    // Null when it cannot be made; dropped again after some frames unused, or when the sprite has too many.
    SDL_Texture* ScaledTexture(const Sprite& sprite, int width, int height, SDL_Color tint);
    void DropUnusedScaledTextures();
    void DrawWorld(Engine& engine);
    void DrawSprite(const WorldDrawItem& item, Vector2 at, float pixelsPerUnit);
    // Lines in a row are cut into _lineVertices and drawn as one call when something else comes next.
    void AppendLine(const LineRenderer& line, const std::function<Vector2(Vector3)>& toWindow,
                    float pixelsPerUnit);
    // A polyline (_linePoints, window pixels) as one strip of quads onto _lineVertices.
    void AppendLineStrip(const LineRenderer& line, float pixelsPerUnit);
    void FlushLines();
    void DrawInterface();
    void DrawImage(const Image& image, const CanvasDrawItem& item, const Affine2D& toWindow);
    // Triangles cut to the window first, so the software renderer's fixed-point filler only ever sees
    // coordinates inside its surface.
    void DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& triangles);

    SDL_Renderer* _renderer;
    const Sprites& _sprites;
    TextRenderer _text;
    std::unordered_map<const Sprite*, CachedTexture> _textures;
    bool _software = false;
    std::uint64_t _frame = 0;
    std::unordered_map<const Sprite*, std::vector<ScaledCopy>> _scaledTextures;
    std::vector<WorldDrawItem> _world;
    std::vector<CanvasDrawItem> _interface;
    // The renderer's output in window pixels, taken at the start of each frame.
    SDL_FRect _window{};
    std::vector<SDL_Vertex> _lineVertices;
    std::vector<Vector2> _linePoints;
    // Scratch of AppendLineStrip, kept so lines do not allocate per frame.
    std::vector<Vector2> _stripPoints;
    std::vector<float> _stripAlong;
    std::vector<Vector2> _stripAcross;
    std::vector<SDL_Vertex> _imageVertices;
    std::vector<SDL_Vertex> _clipped;
};
