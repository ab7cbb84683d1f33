// Scanline rasteriser: shapes become contours, four sub-rows a pixel row with exact horizontal coverage.
#include "platform/render/pixel_painter.h"

#include "platform/render/sprites.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

// Paints shapes into an RGBA buffer that lives from Begin to End, which hands it to the sprite
// registry. A shape method checks that a canvas is open, builds closed point lists and passes them
// together to Fill. Fill sums how much of a pixel the whole shape covers before Blend lays the
// colour down once, so overlapping parts of one translucent shape do not build up. This constant
// is the number of sample lines in a pixel row.
constexpr int SubRows = 4;

// Shoelace sum, with j trailing i so the closing edge counts too. With y down, clockwise on screen
// is positive: (0,0), (1,0), (1,1), (0,1) gives 2 * 0.5 = 1.
float SignedArea(const std::vector<Vector2>& contour) {
    float area = 0.0f;
    for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
        area += contour[j].x * contour[i].y - contour[i].x * contour[j].y;
    }
    return area * 0.5f;
}

// Solids wind one way and holes the other, so unions of strokes fill under the non-zero rule.
std::vector<Vector2> Oriented(std::vector<Vector2> contour, bool positive) {
    if ((SignedArea(contour) >= 0.0f) != positive) {
        std::reverse(contour.begin(), contour.end());
    }
    return contour;
}

// The point count grows with the radius within limits: radius 10 asks for 8 and gets 12, radius 50
// gets 40, radius 400 gets 256.
int Segments(float radius) {
    return std::clamp(static_cast<int>(std::ceil(radius * 0.8f)), 12, 256);
}

std::vector<Vector2> EllipseContour(Vector2 centre, Vector2 radii) {
    const int count = Segments(std::max(radii.x, radii.y));
    std::vector<Vector2> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        points.emplace_back(centre.x + radii.x * std::cos(angle), centre.y + radii.y * std::sin(angle));
    }
    return points;
}

std::vector<Vector2> RoundedRectContour(Vector2 topLeft, Vector2 size, float radius) {
    // Arcs wider than half the shorter side would overlap, so a 20x10 box with radius 8 gets 5.
    // Callers have already turned away sizes that are not positive.
    radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    if (radius <= 0.0f) {
        return {topLeft, {topLeft.x + size.x, topLeft.y}, topLeft + size, {topLeft.x, topLeft.y + size.y}};
    }
    const int quarter = std::max(3, Segments(radius) / 4);
    // Listed in the order the arcs are walked: with y down, angles from 0 to 90 degrees point
    // right and down, so the bottom right corner comes first.
    const Vector2 centres[4] = {{topLeft.x + size.x - radius, topLeft.y + size.y - radius},
                                {topLeft.x + radius, topLeft.y + size.y - radius},
                                {topLeft.x + radius, topLeft.y + radius},
                                {topLeft.x + size.x - radius, topLeft.y + radius}};
    std::vector<Vector2> points;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= quarter; ++i) {
            const float angle =
                std::numbers::pi_v<float> * 0.5f *
                (static_cast<float>(corner) + static_cast<float>(i) / static_cast<float>(quarter));
            points.emplace_back(centres[corner].x + radius * std::cos(angle),
                                centres[corner].y + radius * std::sin(angle));
        }
    }
    return points;
}

// The normal is scaled to half the width: (0,0) to (10,0) with width 4 gives (0,10) * 0.2 = (0,2),
// so corners at y = 2 and y = -2. For a positive width this order winds negatively, so
// OutlinePolygon reorients it.
std::vector<Vector2> Quad(Vector2 from, Vector2 to, float width) {
    const Vector2 along = to - from;
    const float length = along.Magnitude();
    // Coinciding points have no direction and would divide by zero below; callers take the empty
    // result as nothing to draw.
    if (length <= 0.0f) {
        return {};
    }
    const Vector2 normal = Vector2(-along.y, along.x) * (width * 0.5f / length);
    return {from + normal, to + normal, to - normal, from - normal};
}

void CheckPolygon(std::span<const Vector2> points, const char* what) {
    if (points.size() < 3) {
        throw std::invalid_argument(fmt::format(
            "PixelPainter::{}: a polygon needs at least three points, got {}", what, points.size()));
    }
}

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

void PixelPainter::Begin(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument(fmt::format(
            "PixelPainter::Begin: the canvas must have a positive size, got {}x{}", width, height));
    }
    _open = true;
    _width = width;
    _height = height;
    // The canvas starts fully transparent. The count is multiplied as std::size_t so a large
    // canvas does not overflow int.
    _pixels.assign(_keepPixels ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 : 0,
                   0);
}

void PixelPainter::End(Sprites& sprites, const std::string& id, Vector2 pivot) {
    if (!_open) {
        throw std::logic_error(fmt::format("PixelPainter::End: sprite '{}' ended without Begin", id));
    }
    // Closed before Add, so the painter is not left open if Add throws.
    _open = false;
    sprites.Add(id, _width, _height, pivot, std::move(_pixels));
    _pixels.clear();
}

void PixelPainter::CheckOpen(const char* what) const {
    if (!_open) {
        throw std::logic_error(fmt::format("PixelPainter::{}: painting outside Begin/End", what));
    }
}

// Lays a straight-alpha colour over one pixel, with coverage scaling its alpha. The position is
// not checked here; Fill clips to the canvas first.
void PixelPainter::Blend(int x, int y, Color color, float coverage) {
    const float alpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
    // Leaving here also keeps outAlpha, the divisor below, above zero.
    if (alpha <= 0.0f) {
        return;
    }
    std::uint8_t* pixel = &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                                    static_cast<std::size_t>(x)) *
                                   4];
    // Fully covered by an opaque colour: the blend below would give the colour itself.
    if (alpha >= 1.0f) {
        if (!(color == _opaqueColor)) {
            _opaqueColor = color;
            _opaqueBytes = {ToByte(color.r), ToByte(color.g), ToByte(color.b), 255};
        }
        std::copy(_opaqueBytes.begin(), _opaqueBytes.end(), pixel);
        return;
    }
    const float dstAlpha = static_cast<float>(pixel[3]) / 255.0f;
    // Dividing by outAlpha undoes the alpha weighting. White at half coverage over an empty pixel
    // gives 0.5 / 0.5 = 1, stored as 255 with alpha 128; over opaque black it gives 0.5 / 1,
    // stored as 128 with alpha 255.
    const float outAlpha = alpha + dstAlpha * (1.0f - alpha);
    const float src[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        const float dst = static_cast<float>(pixel[c]) / 255.0f;
        pixel[c] = ToByte((src[c] * alpha + dst * dstAlpha * (1.0f - alpha)) / outAlpha);
    }
    pixel[3] = ToByte(outAlpha);
}

// Each shape only walks the rows and columns its contours reach, and each sub-row only the edges that span
// it; coverage is summed in the same order as a whole-row walk, so the pixels are the same.
template <class ColorAt>
void PixelPainter::Fill(const std::vector<Contour>& contours, FillRule rule, const ColorAt& colorAt) {
    // _pixels is empty in this mode, so Blend would have nothing to index. The callers' own checks
    // have already run, so misuse throws in headless runs too.
    if (!_keepPixels) {
        return;
    }
    std::vector<Edge>& edges = _edges;
    edges.clear();
    float minX = static_cast<float>(_width);
    float maxX = 0.0f;
    float minY = static_cast<float>(_height);
    float maxY = 0.0f;
    for (const Contour& contour : contours) {
        for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
            const Vector2 a = contour[j];
            const Vector2 b = contour[i];
            minX = std::min(minX, b.x);
            maxX = std::max(maxX, b.x);
            minY = std::min(minY, b.y);
            maxY = std::max(maxY, b.y);
            // Level edges never cross a sample line, and leaving them out keeps the later division
            // by b.y - a.y away from zero.
            if (a.y != b.y) {
                edges.push_back({a, b, std::min(a.y, b.y), std::max(a.y, b.y)});
            }
        }
    }
    const int firstRow = std::max(0, static_cast<int>(std::floor(minY)));
    const int lastRow = std::min(_height - 1, static_cast<int>(std::ceil(maxY)));
    // A column of margin on each side: a crossing may round a hair past the outermost point.
    const int firstColumn = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    const int endColumn = std::min(_width, static_cast<int>(std::ceil(maxX)) + 1);
    if (firstRow > lastRow || firstColumn >= endColumn) {
        return;
    }
    // Sorted by top, so an edge joins the active list once as the rows descend. The active list
    // points into edges, which must not grow or move after this.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.Top < b.Top; });
    std::vector<float>& coverage = _coverage;
    coverage.assign(static_cast<std::size_t>(endColumn - firstColumn), 0.0f);
    std::vector<std::pair<float, int>>& crossings = _crossings;
    std::vector<const Edge*>& active = _active;
    active.clear();
    std::size_t nextEdge = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        const float rowTop = static_cast<float>(row);
        const float rowBottom = rowTop + 1.0f;
        while (nextEdge < edges.size() && edges[nextEdge].Top <= rowBottom) {
            active.push_back(&edges[nextEdge++]);
        }
        std::erase_if(active, [rowTop](const Edge* edge) { return edge->Bottom < rowTop; });
        if (active.empty()) {
            continue;
        }
        int touchedFrom = endColumn;
        int touchedTo = firstColumn;
        for (int sub = 0; sub < SubRows; ++sub) {
            // Samples lie in the middle of each sub-row: row 5 is sampled at 5.125, 5.375, 5.625
            // and 5.875.
            const float y = rowTop + (static_cast<float>(sub) + 0.5f) / SubRows;
            crossings.clear();
            for (const Edge* edge : active) {
                const Vector2 a = edge->A;
                const Vector2 b = edge->B;
                // A point exactly on the line counts as above it, so a contour passing through a
                // vertex crosses once, not twice. A miscount would leave the inside test wrong for
                // the rest of the line.
                if ((a.y <= y) == (b.y <= y)) {
                    continue;
                }
                const float x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                crossings.emplace_back(x, b.y > a.y ? 1 : -1);
            }
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
                // Signs aside, two overlapping strokes of one direction count 1, 2, 1, 0 and fill
                // as one under NonZero, while a ring with an opposite inner contour counts 1, 0,
                // 1, 0 and keeps its hole. EvenOdd ignores direction.
                winding += rule == FillRule::NonZero ? crossings[k].second : 1;
                const bool inside = rule == FillRule::NonZero ? winding != 0 : (winding % 2) == 1;
                if (!inside) {
                    continue;
                }
                const float x0 = std::max(0.0f, crossings[k].first);
                const float x1 = std::min(static_cast<float>(_width), crossings[k + 1].first);
                int px = static_cast<int>(std::floor(x0));
                if (!(static_cast<float>(px) < x1) || px >= _width) {
                    continue;
                }
                touchedFrom = std::min(touchedFrom, px);
                float* cell = &coverage[static_cast<std::size_t>(px - firstColumn)];
                // Pixels wholly inside the span overlap by exactly 1, the same sum as measuring each.
                for (; static_cast<float>(px) < x1 && px < _width; ++px, ++cell) {
                    const float right = static_cast<float>(px + 1);
                    const float left = static_cast<float>(px);
                    // A span from 2.25 to 4.5 overlaps pixels 2, 3 and 4 by 0.75, 1 and 0.5; a
                    // quarter of each is added for this sub-row.
                    const float overlap = (right < x1 ? right : x1) - (left > x0 ? left : x0);
                    if (overlap > 0.0f) {
                        *cell += overlap / SubRows;
                        touchedTo = px + 1 > touchedTo ? px + 1 : touchedTo;
                    }
                }
            }
        }
        for (int px = touchedFrom; px < touchedTo; ++px) {
            float& covered = coverage[static_cast<std::size_t>(px - firstColumn)];
            const float amount = std::min(1.0f, covered);
            // Cleared as it is read, so the next row starts from zero without wiping the whole
            // buffer.
            covered = 0.0f;
            if (amount > 0.0f) {
                Blend(px, row, colorAt({static_cast<float>(px) + 0.5f, static_cast<float>(row) + 0.5f}),
                      amount);
            }
        }
    }
}

void PixelPainter::FillSolid(const std::vector<Contour>& contours, FillRule rule, Color color) {
    Fill(contours, rule, [color](Vector2) { return color; });
}

// Even-odd, so the direction of the points does not matter and areas that a self-crossing outline
// covers twice stay empty.
void PixelPainter::FillPolygon(std::span<const Vector2> points, Color color) {
    CheckOpen("FillPolygon");
    CheckPolygon(points, "FillPolygon");
    FillSolid({Contour(points.begin(), points.end())}, FillRule::EvenOdd, color);
}

// Strokes the sides, including the one from the last point back to the first. The pieces share one
// orientation, since opposite windings would cancel where a disc overlaps a side. A repeated point
// gives no side but still gets its disc.
void PixelPainter::OutlinePolygon(std::span<const Vector2> points, float width, Color color) {
    CheckOpen("OutlinePolygon");
    CheckPolygon(points, "OutlinePolygon");
    std::vector<Contour> contours;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        Contour quad = Quad(points[j], points[i], width);
        if (!quad.empty()) {
            contours.push_back(Oriented(std::move(quad), true));
        }
        // Round joins close the gaps between neighbouring edges.
        contours.push_back(Oriented(EllipseContour(points[i], {width * 0.5f, width * 0.5f}), true));
    }
    FillSolid(contours, FillRule::NonZero, color);
}

void PixelPainter::FillCircle(Vector2 centre, float radius, Color color) {
    FillEllipse(centre, {radius, radius}, color);
}

void PixelPainter::OutlineCircle(Vector2 centre, float radius, float width, Color color) {
    OutlineEllipse(centre, {radius, radius}, width, color);
}

void PixelPainter::FillEllipse(Vector2 centre, Vector2 radii, Color color) {
    CheckOpen("FillEllipse");
    if (radii.x <= 0.0f || radii.y <= 0.0f) {
        return;
    }
    FillSolid({EllipseContour(centre, radii)}, FillRule::NonZero, color);
}

// The stroke is centred on the radii: 10 with width 4 gives an outer ellipse of 12 and an inner
// one of 8, wound the other way so the middle stays empty.
void PixelPainter::OutlineEllipse(Vector2 centre, Vector2 radii, float width, Color color) {
    CheckOpen("OutlineEllipse");
    const float half = width * 0.5f;
    const Vector2 outer(radii.x + half, radii.y + half);
    const Vector2 inner(radii.x - half, radii.y - half);
    if (outer.x <= 0.0f || outer.y <= 0.0f) {
        return;
    }
    std::vector<Contour> contours{Oriented(EllipseContour(centre, outer), true)};
    if (inner.x > 0.0f && inner.y > 0.0f) {
        contours.push_back(Oriented(EllipseContour(centre, inner), false));
    }
    FillSolid(contours, FillRule::NonZero, color);
}

void PixelPainter::FillRect(Vector2 topLeft, Vector2 size, Color color) {
    FillRoundedRect(topLeft, size, 0.0f, color);
}

void PixelPainter::FillRoundedRect(Vector2 topLeft, Vector2 size, float radius, Color color) {
    CheckOpen("FillRoundedRect");
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    FillSolid({RoundedRectContour(topLeft, size, radius)}, FillRule::NonZero, color);
}

void PixelPainter::OutlineRoundedRect(Vector2 topLeft, Vector2 size, float radius, float width, Color color) {
    CheckOpen("OutlineRoundedRect");
    const float half = width * 0.5f;
    const Vector2 outerSize(size.x + width, size.y + width);
    if (outerSize.x <= 0.0f || outerSize.y <= 0.0f) {
        return;
    }
    // Corner radii move with the edges: radius 3 and width 2 give 4 outside and 2 inside. With
    // radius 0 the outside is still rounded by half the width.
    std::vector<Contour> contours{
        Oriented(RoundedRectContour(topLeft - Vector2(half, half), outerSize, radius + half), true)};
    const Vector2 innerSize(size.x - width, size.y - width);
    if (innerSize.x > 0.0f && innerSize.y > 0.0f) {
        contours.push_back(Oriented(
            RoundedRectContour(topLeft + Vector2(half, half), innerSize, std::max(0.0f, radius - half)),
            false));
    }
    FillSolid(contours, FillRule::NonZero, color);
}

// A single contour, so its winding does not matter. The ends are cut square at the two points, and
// a line of no length draws nothing.
void PixelPainter::Line(Vector2 from, Vector2 to, float width, Color color) {
    CheckOpen("Line");
    Contour quad = Quad(from, to, width);
    if (!quad.empty()) {
        FillSolid({quad}, FillRule::NonZero, color);
    }
}

// A pixel is coloured by projecting its centre on the axis: from (0,0) to (10,0), the point
// (2.5,7) gives t = 25 / 100 = 0.25. Points beyond either end take that end's colour.
void PixelPainter::FillGradient(std::span<const Vector2> points, Vector2 from, Color fromColor, Vector2 to,
                                Color toColor) {
    CheckOpen("FillGradient");
    CheckPolygon(points, "FillGradient");
    const Vector2 axis = to - from;
    const float lengthSquared = axis.x * axis.x + axis.y * axis.y;
    Fill({Contour(points.begin(), points.end())}, FillRule::EvenOdd, [=](Vector2 p) {
        if (lengthSquared <= 0.0f) {
            return fromColor;
        }
        const Vector2 offset = p - from;
        const float t = std::clamp((offset.x * axis.x + offset.y * axis.y) / lengthSquared, 0.0f, 1.0f);
        return Color::Lerp(fromColor, toColor, t);
    });
}
