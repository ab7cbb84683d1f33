// One frame: world, then interface.
#include "platform/backends/sdl/frame_renderer.h"

#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprites.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Draws one frame through an SDL renderer: it clears to the camera's background, walks the world's
// draw list and then lays the interface over it. Sprites become texture copies, while neighbouring
// lines gather in one vertex buffer that is flushed before the next sprite, which keeps the list's
// order. Turned, sheared or radially filled images go as triangles, and those triangles and the
// lines are clipped to the window before SDL gets them. Textures are cached per sprite and
// replaced when its revision changes. World and interface positions have y up and are turned to
// the window's y down on the way.
SDL_Color ToSdl(Color color) {
    auto byte = [](float channel) {
        return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

SDL_Vertex Vertex(Vector2 position, SDL_Color color, Vector2 uv = {}) {
    return {{position.x, position.y}, color, {uv.x, uv.y}};
}

// Screen pixels (bottom-left, y up) to window pixels (top-left, y down).
Affine2D ScreenToWindow() {
    return {1.0f, 0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(Screen::Height())};
}

// The comparisons are strict, so a rectangle that merely touches the window's border from outside
// counts as not visible.
bool Overlaps(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The smallest rectangle holding two opposite corners.
SDL_FRect Spanning(Vector2 p, Vector2 q) {
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y)};
}

// The vertex a share t of the way along an edge: 0 gives from, 1 gives to. A red of 0 towards 200
// at t 0.25 becomes 50.
SDL_Vertex Between(const SDL_Vertex& from, const SDL_Vertex& to, float t) {
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    auto mixByte = [&](Uint8 a, Uint8 b) {
        return static_cast<Uint8>(std::lround(mix(static_cast<float>(a), static_cast<float>(b))));
    };
    return {{mix(from.position.x, to.position.x), mix(from.position.y, to.position.y)},
            {mixByte(from.color.r, to.color.r), mixByte(from.color.g, to.color.g),
             mixByte(from.color.b, to.color.b), mixByte(from.color.a, to.color.a)},
            {mix(from.tex_coord.x, to.tex_coord.x), mix(from.tex_coord.y, to.tex_coord.y)}};
}

// Each triangle cut to the bounds, colours and texture coordinates following the cut, and laid out again as
// a fan. Triangles wholly inside pass as they are.
void ClipTriangles(const std::vector<SDL_Vertex>& triangles, const SDL_FRect& bounds,
                   std::vector<SDL_Vertex>& out) {
    out.clear();
    // A triangle cut by four edges keeps at most seven corners.
    using Polygon = std::array<SDL_Vertex, 8>;
    // One side of the bounds as a limit on x (Vertical) or y. KeepAbove tells which side of the
    // limit survives.
    struct Edge {
        bool Vertical;
        float Limit;
        bool KeepAbove;
    };
    const std::array<Edge, 4> edges{Edge{true, bounds.x, true}, Edge{true, bounds.x + bounds.w, false},
                                    Edge{false, bounds.y, true}, Edge{false, bounds.y + bounds.h, false}};
    // Signed distance into the kept side: 0 on the edge, negative outside. With a right limit of
    // 800, a corner at x 810 gives -10.
    auto offset = [](const Edge& edge, const SDL_Vertex& v) {
        const float along = edge.Vertical ? v.position.x : v.position.y;
        return edge.KeepAbove ? along - edge.Limit : edge.Limit - along;
    };
    // Corners come in threes; a leftover one or two at the end are ignored.
    for (std::size_t first = 0; first + 2 < triangles.size(); first += 3) {
        Polygon polygon{triangles[first], triangles[first + 1], triangles[first + 2]};
        std::size_t count = 3;
        bool inside = true;
        for (const Edge& edge : edges) {
            for (std::size_t i = 0; i < 3; ++i) {
                inside = inside && offset(edge, polygon[i]) >= 0.0f;
            }
        }
        if (inside) {
            out.insert(out.end(), polygon.begin(), polygon.begin() + 3);
            continue;
        }
        // Each edge cuts what the edge before it left over, walking the polygon's sides from a to
        // b and closing from the last corner to the first.
        for (const Edge& edge : edges) {
            Polygon kept{};
            std::size_t keptCount = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const SDL_Vertex& a = polygon[i];
                const SDL_Vertex& b = polygon[(i + 1) % count];
                const float da = offset(edge, a);
                const float db = offset(edge, b);
                if (da >= 0.0f) {
                    kept[keptCount++] = a;
                }
                // The side crosses the edge, so the crossing point becomes a corner. With da 10
                // and db -30 it lies at 10 / 40, a quarter of the way from a to b.
                if ((da >= 0.0f) != (db >= 0.0f)) {
                    kept[keptCount++] = Between(a, b, da / (da - db));
                }
            }
            polygon = kept;
            count = keptCount;
            // Fewer than three corners means nothing is left inside, and the fan below then adds
            // no triangle.
            if (count < 3) {
                break;
            }
        }
        // The cut polygon is convex, so a fan from its first corner covers it: five corners give
        // three triangles.
        for (std::size_t i = 1; i + 1 < count; ++i) {
            out.push_back(polygon[0]);
            out.push_back(polygon[i]);
            out.push_back(polygon[i + 1]);
        }
    }
}

} // namespace

// The renderer is not owned, but it must outlive this object, because the destructor destroys
// textures made with it.
FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const Sprites& sprites, std::filesystem::path fontFolder)
    : _renderer(renderer), _sprites(sprites), _text(renderer, std::move(fontFolder)) {
    // Rectangles filled without a texture follow this mode, which lets a translucent tint show
    // what lies behind it. Textures get their own blend mode when they are made.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer it counts as not software, and sprites take the ordinary
    // scaled copy.
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

FrameRenderer::~FrameRenderer() {
    for (auto& [sprite, cached] : _textures) {
        SDL_DestroyTexture(cached.Texture);
    }
    for (auto& [sprite, copies] : _scaledTextures) {
        for (const ScaledCopy& copy : copies) {
            SDL_DestroyTexture(copy.Texture);
        }
    }
}

// The sprite's picture at its own size, uploaded on first use and again when its Revision differs
// from the cached one. The cache goes by the sprite's address, so new pixels in the same sprite
// show up only with a new Revision. Null means no pixels or no texture, and the callers then fill
// a rectangle instead.
SDL_Texture* FrameRenderer::Texture(const Sprite& sprite) {
    if (!sprite.HasPixels()) {
        return nullptr;
    }
    auto& cached = _textures[&sprite];
    if (cached.Texture != nullptr && cached.Revision == sprite.Revision) {
        return cached.Texture;
    }
    SDL_DestroyTexture(cached.Texture);
    cached.Texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       sprite.Width, sprite.Height);
    // Stored even when the creation failed; the null texture makes the next call try again.
    cached.Revision = sprite.Revision;
    if (cached.Texture != nullptr) {
        SDL_UpdateTexture(cached.Texture, nullptr, sprite.Pixels.data(), sprite.Width * 4);
        SDL_SetTextureBlendMode(cached.Texture, SDL_BLENDMODE_BLEND);
    }
    return cached.Texture;
}

// A copy of the sprite already stretched to width by height with the tint multiplied in, so
// drawing it needs neither scaling nor modulation. A copy is reused when size, tint and revision
// all match. Null sends DrawSprite on to the ordinary texture.
SDL_Texture* FrameRenderer::ScaledTexture(const Sprite& sprite, int width, int height, SDL_Color tint) {
    std::vector<ScaledCopy>& copies = _scaledTextures[&sprite];
    for (ScaledCopy& copy : copies) {
        if (copy.Width == width && copy.Height == height && copy.Revision == sprite.Revision &&
            copy.Tint.r == tint.r && copy.Tint.g == tint.g && copy.Tint.b == tint.b &&
            copy.Tint.a == tint.a) {
            // The frame stamp protects a copy in use from both the limit on copies below and
            // DropUnusedScaledTextures.
            copy.LastFrame = _frame;
            return copy.Texture;
        }
    }
    // Scaled by SDL's own nearest-pixel stretch, the one a scaled copy would sample with.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> source(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(sprite.Pixels.data()), sprite.Width,
                                           sprite.Height, 32, sprite.Width * 4, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> scaled(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
    if (!source || !scaled) {
        return nullptr;
    }
    // Without blending the source's alpha is copied as it is; blending would mix the picture into
    // the empty target and darken its translucent pixels.
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(source.get(), nullptr, scaled.get(), nullptr) != 0) {
        return nullptr;
    }
    // The tint multiplied in as SDL's colour and alpha modulation does it.
    const std::array<Uint8, 4> factors{tint.r, tint.g, tint.b, tint.a};
    // An opaque white tint would change nothing, so the pass over the pixels is skipped.
    if (factors != std::array<Uint8, 4>{255, 255, 255, 255}) {
        for (int y = 0; y < height; ++y) {
            // Rows are a pitch apart, which may be more than width * 4 bytes. Within a row the
            // bytes run r, g, b, a, so i % 4 picks the factor: 200 with a factor of 128 becomes
            // 100.
            auto* row = static_cast<Uint8*>(scaled->pixels) + y * scaled->pitch;
            for (int i = 0; i < width * 4; ++i) {
                row[i] = static_cast<Uint8>(row[i] * factors[static_cast<std::size_t>(i % 4)] / 255);
            }
        }
    }
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, scaled->pixels, scaled->pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A sprite whose size or tint changes every frame (a fading puff) keeps only its latest few copies.
    constexpr std::size_t MostCopies = 16;
    // The copy longest undrawn makes room. Copies of an earlier revision no longer match, so their
    // stamps stop rising and they leave this way or by age.
    if (copies.size() >= MostCopies) {
        const auto oldest = std::min_element(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
            return a.LastFrame < b.LastFrame;
        });
        SDL_DestroyTexture(oldest->Texture);
        copies.erase(oldest);
    }
    copies.push_back({texture, sprite.Revision, width, height, tint, _frame});
    return texture;
}

void FrameRenderer::DropUnusedScaledTextures() {
    // Sizes that come and go (a unit growing in) are let go once they have not been drawn for a while.
    constexpr std::uint64_t KeptFrames = 120;
    for (auto& [sprite, copies] : _scaledTextures) {
        std::erase_if(copies, [&](const ScaledCopy& copy) {
            // A copy last drawn in frame 100 is kept through frame 220 and destroyed in frame 221.
            // Adding to LastFrame avoids the unsigned wrap that _frame - KeptFrames would have in
            // the first 120 frames.
            if (copy.LastFrame + KeptFrames >= _frame) {
                return false;
            }
            SDL_DestroyTexture(copy.Texture);
            return true;
        });
    }
}

// Presenting is left to the caller. Without a main camera the background is black and the world is
// left out, but the interface is still drawn.
void FrameRenderer::Draw(Engine& engine) {
    // Counted up first, so copies used in this frame carry its number when the unused ones are
    // dropped at the end.
    ++_frame;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    // The output's size in pixels, against which sprites and images are tested and triangles are
    // clipped.
    _window = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    const Camera* camera = Camera::Main();
    const SDL_Color background = ToSdl(camera != nullptr ? camera->BackgroundColor() : Color::Black());
    SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(_renderer);
    DrawWorld(engine);
    DrawInterface();
    DropUnusedScaledTextures();
}

void FrameRenderer::DrawWorld(Engine& engine) {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return;
    }
    CollectWorldDrawList(engine, _world);
    const float height = static_cast<float>(Screen::Height());
    const float pixelsPerUnit = camera->PixelsPerUnit();
    // Turns y over: at a screen height of 720, a point 100 above the bottom lands at 620 from the
    // top.
    auto toWindow = [&](Vector3 world) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return Vector2(screen.x, height - screen.y);
    };
    _lineVertices.clear();
    for (const WorldDrawItem& item : _world) {
        if (item.Line == nullptr) {
            // Lines gathered so far come before this sprite in the list and so must be drawn
            // beneath it.
            FlushLines();
            DrawSprite(item, toWindow(item.Position), pixelsPerUnit);
        } else {
            AppendLine(*item.Line, toWindow, pixelsPerUnit);
        }
    }
    // Lines after the last sprite are still waiting in the buffer.
    FlushLines();
}

void FrameRenderer::DrawSprite(const WorldDrawItem& item, Vector2 at, float pixelsPerUnit) {
    const Sprite* sprite = _sprites.Find(item.Sprite.Id());
    if (sprite == nullptr) {
        return;
    }
    const float scale = pixelsPerUnit / Sprites::PixelsPerUnit;
    // The sign of the scale is dropped here; mirroring comes from FlipX and FlipY alone.
    const float sx = scale * std::abs(item.Scale.x);
    const float sy = scale * std::abs(item.Scale.y);
    // A mirrored picture has its pivot at the mirrored place, so the sprite turns over around its
    // position. At width 64 a pivot at 10 becomes 54.
    const float pivotX = item.FlipX ? static_cast<float>(sprite->Width) - sprite->Pivot.x : sprite->Pivot.x;
    const float pivotY = item.FlipY ? static_cast<float>(sprite->Height) - sprite->Pivot.y : sprite->Pivot.y;
    const SDL_FRect dest{at.x - pivotX * sx, at.y - pivotY * sy, static_cast<float>(sprite->Width) * sx,
                         static_cast<float>(sprite->Height) * sy};
    if (!Overlaps(dest, _window)) {
        return;
    }
    const SDL_Color tint = ToSdl(item.Tint);
    const int flip = (item.FlipX ? SDL_FLIP_HORIZONTAL : 0) | (item.FlipY ? SDL_FLIP_VERTICAL : 0);
    if (_software && flip == SDL_FLIP_NONE && sprite->HasPixels()) {
        // The software renderer places a copy at the whole pixels it truncates the rectangle to.
        const SDL_FRect whole{dest.x, dest.y, std::trunc(dest.w), std::trunc(dest.h)};
        // A sprite narrower or lower than one pixel cannot have a scaled copy and takes the
        // ordinary path below, as does one whose copy failed.
        if (whole.w >= 1.0f && whole.h >= 1.0f) {
            if (SDL_Texture* scaled =
                    ScaledTexture(*sprite, static_cast<int>(whole.w), static_cast<int>(whole.h), tint)) {
                SDL_RenderCopyF(_renderer, scaled, nullptr, &whole);
                return;
            }
        }
    }
    SDL_Texture* texture = Texture(*sprite);
    if (texture == nullptr) {
        // Sizes without pictures still show where things are.
        SDL_SetRenderDrawColor(_renderer, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(_renderer, &dest);
        return;
    }
    // The texture is shared by each use of the sprite and keeps its last modulation, so tint and
    // alpha are set before each copy.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // The software renderer turns even an unrotated, unflipped CopyEx into a copy through a scratch surface.
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(_renderer, texture, nullptr, &dest);
    } else {
        SDL_RenderCopyExF(_renderer, texture, nullptr, &dest, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void FrameRenderer::AppendLine(const LineRenderer& line, const std::function<Vector2(Vector3)>& toWindow,
                               float pixelsPerUnit) {
    _linePoints.clear();
    for (int i = 0; i < line.PositionCount(); ++i) {
        _linePoints.push_back(toWindow(line.WorldPosition(i)));
    }
    AppendLineStrip(line, pixelsPerUnit);
}

// A polyline as one strip of quads whose neighbours share their edge, mitred at the corners, so a translucent
// ring shows no darker knots where its segments meet.
void FrameRenderer::AppendLineStrip(const LineRenderer& line, float pixelsPerUnit) {
    const std::vector<Vector2>& window = _linePoints;
    std::vector<SDL_Vertex>& out = _lineVertices;
    const bool loop = line.Loop();
    const std::size_t count = window.size();
    // Makes along run from 0 to 1. Four points of an open line get 0, 1/3, 2/3 and 1; in a loop
    // they get 0, 0.25, 0.5 and 0.75, leaving the last quarter to the closing segment.
    const float span = static_cast<float>(loop ? count : count - 1);
    std::vector<Vector2>& at = _stripPoints;
    std::vector<float>& along = _stripAlong;
    at.clear();
    along.clear();
    for (std::size_t i = 0; i < count; ++i) {
        // A point on top of the one before gives no direction and is dropped. The rest keep the
        // share of their original index, so widths and colours do not shift.
        if (at.empty() || (window[i] - at.back()).Magnitude() > 1e-4f) {
            at.push_back(window[i]);
            along.push_back(static_cast<float>(i) / span);
        }
    }
    // A loop whose last point repeats its first would otherwise close with a segment of no length.
    if (loop && at.size() > 2 && (at.back() - at.front()).Magnitude() <= 1e-4f) {
        at.pop_back();
        along.pop_back();
    }
    const std::size_t n = at.size();
    if (n < 2) {
        return;
    }
    auto direction = [&](std::size_t from, std::size_t to) { return (at[to] - at[from]).Normalized(); };
    // Per point, the way across the strip, lengthened by the mitre so the width holds across a corner; very
    // sharp turns are capped.
    std::vector<Vector2>& across = _stripAcross;
    across.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The ends of an open line have one neighbour and use that segment's direction for both
        // sides, which cuts the end off square.
        const bool hasIn = loop || i > 0;
        const bool hasOut = loop || i + 1 < n;
        const Vector2 in = hasIn ? direction((i + n - 1) % n, i) : direction(i, i + 1);
        const Vector2 out = hasOut ? direction(i, (i + 1) % n) : in;
        Vector2 tangent = in + out;
        // When the line doubles straight back the two directions cancel out, and the outgoing one
        // stands in.
        tangent = tangent.Magnitude() > 1e-4f ? tangent.Normalized() : out;
        const Vector2 normal(-tangent.y, tangent.x);
        // The dot product is the cosine of half the turn. A right-angle corner gives 0.707 and
        // lengthens the way across by 1.41; the floor of 0.5 limits it to twice.
        across[i] = normal / std::max(Vector2::Dot(normal, Vector2(-out.y, out.x)), 0.5f);
    }
    const float halfWidth = pixelsPerUnit * 0.5f;
    const std::size_t segments = loop ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const std::size_t j = (i + 1) % n;
        // The closing segment of a loop ends in the end width and colour, not back at the start ones.
        const float ti = along[i];
        const float tj = loop && j == 0 ? 1.0f : along[j];
        const Vector2 oa = across[i] * (line.WidthAt(ti) * halfWidth);
        const Vector2 ob = across[j] * (line.WidthAt(tj) * halfWidth);
        const SDL_Color ca = ToSdl(line.ColorAt(ti));
        const SDL_Color cb = ToSdl(line.ColorAt(tj));
        const Vector2 a = at[i];
        const Vector2 b = at[j];
        // Two triangles sharing the diagonal from a + oa to b - ob. The next segment starts from
        // the same two points at b, so the quads meet without gap or overlap.
        for (const SDL_Vertex v : {Vertex(a + oa, ca), Vertex(b + ob, cb), Vertex(b - ob, cb),
                                   Vertex(a + oa, ca), Vertex(b - ob, cb), Vertex(a - oa, ca)}) {
            out.push_back(v);
        }
    }
}

void FrameRenderer::FlushLines() {
    if (!_lineVertices.empty()) {
        DrawGeometry(nullptr, _lineVertices);
        _lineVertices.clear();
    }
}

// Takes corners in threes without an index list. A null texture draws the vertices' colours alone.
void FrameRenderer::DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& triangles) {
    ClipTriangles(triangles, _window, _clipped);
    if (_clipped.empty()) {
        return;
    }
    SDL_RenderGeometry(_renderer, texture, _clipped.data(), static_cast<int>(_clipped.size()), nullptr, 0);
}

void FrameRenderer::DrawInterface() {
    Canvas::ForceUpdateCanvases();
    Canvas::CollectDrawList(_interface);
    const Affine2D flip = ScreenToWindow();
    for (const CanvasDrawItem& item : _interface) {
        // The item's own transform applies first, then the turn from y up to y down.
        const Affine2D toWindow = flip * item.LocalToScreen;
        // The target's type picks the drawing; an item that is neither an image nor a text draws
        // nothing.
        if (const auto* image = dynamic_cast<const Image*>(item.Target); image != nullptr) {
            DrawImage(*image, item, toWindow);
        } else if (const auto* text = dynamic_cast<const Text*>(item.Target); text != nullptr) {
            _text.Draw(*text, toWindow, item.LocalRect, item.EffectiveColor);
        }
    }
}

void FrameRenderer::DrawImage(const Image& image, const CanvasDrawItem& item, const Affine2D& toWindow) {
    const Sprite* sprite = image.GetSprite().empty() ? nullptr : _sprites.Find(image.GetSprite());
    if (!image.GetSprite().empty() && sprite == nullptr) {
        return; // a picture not painted (yet) is no reason to cover the screen in its tint
    }
    // Without a sprite the item's own rectangle serves as the picture size, so the steps below
    // work for a plain coloured box too.
    const Vector2 spriteSize =
        sprite != nullptr ? Vector2(static_cast<float>(sprite->Width), static_cast<float>(sprite->Height))
                          : Vector2(item.LocalRect.width, item.LocalRect.height);
    const Rect spriteRect = image.SpriteRect(item.LocalRect, spriteSize);
    if (spriteRect.width <= 0.0f || spriteRect.height <= 0.0f) {
        return;
    }
    // A radial fill keeps the whole rectangle here, because its amount is cut by angle further
    // down.
    const bool radial =
        image.GetType() == ImageType::Filled && image.GetFillMethod() == FillMethod::Radial360;
    const Rect filled = radial ? spriteRect : image.FilledRect(spriteRect);
    if (filled.width <= 0.0f || filled.height <= 0.0f) {
        return;
    }
    // The local rectangle's corners all map into this box, whatever the transform.
    const std::array<Vector2, 4> corners{
        toWindow.Apply(filled.Min()), toWindow.Apply({filled.x + filled.width, filled.y}),
        toWindow.Apply(filled.Max()), toWindow.Apply({filled.x, filled.y + filled.height})};
    // A turned rectangle is tested by the upright box around its corners, so one near a window
    // corner may pass without showing; clipping then removes its triangles.
    const SDL_FRect bounds = Spanning({std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x}),
                                       std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y})},
                                      {std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x}),
                                       std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y})});
    if (!Overlaps(bounds, _window)) {
        return;
    }
    SDL_Texture* texture = sprite != nullptr ? Texture(*sprite) : nullptr;
    const SDL_Color color = ToSdl(item.EffectiveColor);
    if (!radial && toWindow.b == 0.0f && toWindow.c == 0.0f) {
        // Neither turned nor sheared: a plain copy of the part of the picture the fill shows. Far cheaper
        // than triangles in the software renderer, and safe: given a textured rectangle as two triangles it
        // makes a copy of its own that reads past the picture when the rectangle meets the window's
        // bottom-right corner (a full-window loading picture crashed it).
        // Snapped to the pixels whose centres it covers, as triangles would fill it; the software renderer
        // would otherwise truncate the corner and the size apart.
        const SDL_FRect exact = Spanning(corners[0], corners[2]);
        // Edges are rounded rather than the size: 10.4 to 20.6 becomes 10 to 21, a width of 11.
        // Images that share an edge round it to the same pixel and leave no gap.
        const float left = std::round(exact.x);
        const float top = std::round(exact.y);
        const SDL_FRect dest{left, top, std::round(exact.x + exact.w) - left,
                             std::round(exact.y + exact.h) - top};
        if (dest.w <= 0.0f || dest.h <= 0.0f) {
            return;
        }
        if (texture == nullptr) {
            SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(_renderer, &dest);
            return;
        }
        // Local y runs up and texture rows run down.
        const auto u0 = std::lround((filled.x - spriteRect.x) / spriteRect.width * spriteSize.x);
        const auto u1 =
            std::lround((filled.x + filled.width - spriteRect.x) / spriteRect.width * spriteSize.x);
        // The top of the fill gives the first row. In a picture 40 high with its lowest quarter
        // filled, v0 is 30 and v1 is 40.
        const auto v0 = std::lround((1.0f - (filled.y + filled.height - spriteRect.y) / spriteRect.height) *
                                    spriteSize.y);
        const auto v1 = std::lround((1.0f - (filled.y - spriteRect.y) / spriteRect.height) * spriteSize.y);
        // At least one column and one row, so a very thin fill still has something to copy.
        const SDL_Rect source{static_cast<int>(u0), static_cast<int>(v0),
                              static_cast<int>(std::max(u1 - u0, 1L)),
                              static_cast<int>(std::max(v1 - v0, 1L))};
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        // An upright image has a negative d here, since the window's y runs down, so a positive d
        // means upside down. A negative a mirrors left to right.
        const int flip =
            (toWindow.a < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (toWindow.d > 0.0f ? SDL_FLIP_VERTICAL : 0);
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(_renderer, texture, &source, &dest);
        } else {
            SDL_RenderCopyExF(_renderer, texture, &source, &dest, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    // Texture coordinates for a local point, measured over the whole sprite rectangle so a partial
    // fill shows a part of the picture instead of squeezing it. The bottom left corner gives (0,
    // 1).
    auto uvOf = [&](Vector2 local) {
        return Vector2((local.x - spriteRect.x) / spriteRect.width,
                       1.0f - (local.y - spriteRect.y) / spriteRect.height);
    };
    _imageVertices.clear();
    if (!radial) {
        const std::array<Vector2, 4> local{filled.Min(), Vector2(filled.x + filled.width, filled.y),
                                           filled.Max(), Vector2(filled.x, filled.y + filled.height)};
        // Two triangles over the diagonal from corner 0 to 2; the same index picks the window
        // position and its texture coordinate.
        for (const std::size_t index : {0U, 1U, 2U, 0U, 2U, 3U}) {
            _imageVertices.push_back(Vertex(corners[index], color, uvOf(local[index])));
        }
    } else {
        const float amount = image.FillAmount();
        if (amount <= 0.0f) {
            return;
        }
        // Origin 0 bottom, 1 right, 2 top, 3 left, as angles from the centre.
        const float startDegrees = 270.0f + 90.0f * static_cast<float>(image.FillOrigin());
        const float direction = image.FillClockwise() ? -1.0f : 1.0f;
        const Vector2 centre = spriteRect.Center();
        const float halfWidth = spriteRect.width * 0.5f;
        const float halfHeight = spriteRect.height * 0.5f;
        // A full circle takes 64 slices and a quarter 16, with at least two for the smallest
        // amounts.
        const int steps = std::max(2, static_cast<int>(std::ceil(amount * 64.0f)));
        // Where the ray from the centre at the angle leaves the rectangle.
        auto pointAt = [&](float degrees) {
            const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
            const float c = std::cos(radians);
            const float s = std::sin(radians);
            // The nearer side stops the ray. In a 100 by 50 rectangle at 45 degrees the sides lie
            // 70.7 and 35.4 away, so it ends on the top edge. A ray parallel to a side never meets
            // it, and the huge value stands in for a division by zero.
            const float reach = std::min(std::abs(c) > 1e-6f ? halfWidth / std::abs(c) : 1e30f,
                                         std::abs(s) > 1e-6f ? halfHeight / std::abs(s) : 1e30f);
            return Vector2(centre.x + c * reach, centre.y + s * reach);
        };
        for (int i = 0; i < steps; ++i) {
            const float a0 = startDegrees +
                             direction * 360.0f * amount * static_cast<float>(i) / static_cast<float>(steps);
            const float a1 = startDegrees + direction * 360.0f * amount * static_cast<float>(i + 1) /
                                                static_cast<float>(steps);
            // A slice is the centre and two points on the border; it ends at the angle where the
            // next one starts, so the slices join up.
            for (const Vector2 local : {centre, pointAt(a0), pointAt(a1)}) {
                _imageVertices.push_back(Vertex(toWindow.Apply(local), color, uvOf(local)));
            }
        }
    }
    if (texture != nullptr) {
        // The tint is already in the vertices' colours, so the modulation an earlier copy left on
        // this shared texture is set back to neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    DrawGeometry(texture, _imageVertices);
}
