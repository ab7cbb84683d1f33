// Software painter for the art tests.
#include "tests/scenes/raster_painter.h"

#include "platform/render/sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

namespace {

// Sample lines per pixel row. Row 10 is sampled at 10.125, 10.375, 10.625 and 10.875, so vertical
// coverage moves in quarters while horizontal coverage is exact.
constexpr int SubRows = 4;

std::vector<Vector2> EllipsePoints(Vector2 centre, Vector2 radii) {
    // One and a half segments per pixel of the larger radius, within limits: radius 20 gives 30
    // segments, radius 4 gives 12 instead of 6, radius 200 gives 160 instead of 300.
    const int segments = std::clamp(static_cast<int>(std::max(radii.x, radii.y) * 1.5f), 12, 160);
    std::vector<Vector2> points;
    points.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(centre + Vector2(std::cos(a) * radii.x, std::sin(a) * radii.y));
    }
    return points;
}

std::vector<Vector2> RoundedRectPoints(Vector2 topLeft, Vector2 size, float radius) {
    // A radius beyond half the shorter side would make the corner arcs overlap, and a negative
    // one, which a thick outline can pass for its inner edge, becomes zero.
    const float r = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    if (r < 0.5f) {
        return {topLeft, topLeft + Vector2(size.x, 0.0f), topLeft + size, topLeft + Vector2(0.0f, size.y)};
    }
    // Top right, bottom right, bottom left, top left. The order must match the angles below: y
    // grows downwards, so corner 0 sweeps from -90 to 0 degrees, top to right, and each next
    // corner goes on a quarter turn later. Another order would make the outline cross itself.
    const Vector2 centres[] = {topLeft + Vector2(size.x - r, r), topLeft + size - Vector2(r, r),
                               topLeft + Vector2(r, size.y - r), topLeft + Vector2(r, r)};
    std::vector<Vector2> points;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= 6; ++i) {
            const float a = std::numbers::pi_v<float> * 0.5f *
                            (static_cast<float>(corner) - 1.0f + static_cast<float>(i) / 6.0f);
            points.push_back(centres[corner] + Vector2(std::cos(a), std::sin(a)) * r);
        }
    }
    return points;
}

// A rectangle centred on the line with its ends cut flush: (0,0) to (10,0) at width 2 gives
// corners (0,-1), (10,-1), (10,1) and (0,1). The two points must differ for there to be a
// direction.
std::vector<Vector2> Segment(Vector2 from, Vector2 to, float width) {
    const Vector2 along = (to - from).Normalized();
    const Vector2 side = Vector2(-along.y, along.x) * (width * 0.5f);
    return {from - side, to - side, to + side, from + side};
}

} // namespace

// The size is checked before anything changes, so a refused call leaves the current canvas as it
// was. Otherwise the canvas starts fully transparent, dropping whatever was drawn before.
void RasterPainter::Begin(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("RasterPainter::Begin: canvas size must be positive");
    }
    _width = width;
    _height = height;
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f);
    _row.assign(static_cast<std::size_t>(width) + 2, 0.0f);
    _open = true;
}

void RasterPainter::End(Sprites& sprites, const std::string& id, Vector2 pivot) {
    if (!_open) {
        throw std::logic_error("RasterPainter::End: no canvas is open for '" + id + "'");
    }
    // Colours stay floats until here, so layers blended over each other do not pile up rounding
    // errors.
    std::vector<std::uint8_t> bytes(_pixels.size());
    std::transform(_pixels.begin(), _pixels.end(), bytes.begin(), [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    });
    sprites.Add(id, _width, _height, pivot, std::move(bytes));
    _open = false;
}

// Puts the colour over the pixel, with colour channels not multiplied by alpha. Opaque white at
// coverage 0.5 over opaque black gives a = 0.5, under = 0.5, out = 1 and a mid grey. The position
// is not checked; Fill keeps it on the canvas.
void RasterPainter::Blend(int x, int y, Color c, float coverage) {
    const float a = c.a * std::min(coverage, 1.0f);
    float* p = &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                         static_cast<std::size_t>(x)) *
                        4];
    const float under = p[3] * (1.0f - a);
    const float out = a + under;
    // Nothing above and nothing below: dividing by out would give NaN.
    if (out <= 0.0f) {
        return;
    }
    p[0] = (c.r * a + p[0] * under) / out;
    p[1] = (c.g * a + p[1] * under) / out;
    p[2] = (c.b * a + p[2] * under) / out;
    p[3] = out;
}

// The shapes all end up here. Crossings of all contours share one list and are filled in pairs, so
// a contour inside another cuts a hole, whichever way it winds. Equal from and to points give a
// flat colour.
void RasterPainter::Fill(const Contours& contours, Color color, Vector2 from, Color toColor, Vector2 to) {
    // Starting the wrong way round leaves the row loop empty when there are no points.
    float top = 1e9f;
    float bottom = -1e9f;
    for (const auto& contour : contours) {
        for (Vector2 p : contour) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(bottom)));
    const Vector2 axis = to - from;
    const float axisLength = Vector2::Dot(axis, axis);
    std::vector<float> crossings;
    for (int y = y0; y <= y1; ++y) {
        std::fill(_row.begin(), _row.end(), 0.0f);
        int left = _width;
        int right = -1;
        for (int sub = 0; sub < SubRows; ++sub) {
            const float sy = static_cast<float>(y) + (static_cast<float>(sub) + 0.5f) / SubRows;
            crossings.clear();
            for (const auto& contour : contours) {
                // j trails i and starts at the last point, which closes the contour.
                for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
                    const Vector2 a = contour[j];
                    const Vector2 b = contour[i];
                    // Counts an end lying exactly on the sample line as not below it, so a side
                    // passing through a vertex is counted once. Level edges never qualify, which
                    // keeps the divisor from being zero.
                    if ((a.y > sy) != (b.y > sy)) {
                        crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
                    }
                }
            }
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
                // Spans wholly off the canvas collapse to zero width here and are skipped.
                const float xa = std::clamp(crossings[k], 0.0f, static_cast<float>(_width));
                const float xb = std::clamp(crossings[k + 1], 0.0f, static_cast<float>(_width));
                if (xb <= xa) {
                    continue;
                }
                const int ia = static_cast<int>(xa);
                // A span reaching the right border ends at _width, one past the last pixel. On a
                // 10 wide canvas ib becomes 9, and that pixel still gets its full share, 10 - 9.
                const int ib = std::min(static_cast<int>(xb), _width - 1);
                left = std::min(left, ia);
                right = std::max(right, ib);
                if (ia == ib) {
                    _row[static_cast<std::size_t>(ia)] += (xb - xa) / SubRows;
                    continue;
                }
                // A span from 2.25 to 5.5 gives pixel 2 three quarters of this sample line's
                // share, pixels 3 and 4 all of it and pixel 5 half.
                _row[static_cast<std::size_t>(ia)] += (static_cast<float>(ia + 1) - xa) / SubRows;
                for (int x = ia + 1; x < ib; ++x) {
                    _row[static_cast<std::size_t>(x)] += 1.0f / SubRows;
                }
                _row[static_cast<std::size_t>(ib)] += (xb - static_cast<float>(ib)) / SubRows;
            }
        }
        // Blends after all sample lines are summed, so each pixel is touched once per fill and a
        // translucent colour does not build up on itself.
        for (int x = left; x <= right; ++x) {
            const float coverage = _row[static_cast<std::size_t>(x)];
            if (coverage <= 0.001f) {
                continue;
            }
            Color shade = color;
            if (axisLength > 0.0f) {
                const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // How far the pixel's centre lies along the axis, as a fraction: with an axis from
                // (0,0) to (0,10), a centre at y = 2.5 gives 25 / 100 = 0.25. Beyond either end
                // the end colour holds.
                shade = Color::Lerp(color, toColor,
                                    std::clamp(Vector2::Dot(p - from, axis) / axisLength, 0.0f, 1.0f));
            }
            Blend(x, y, shade, coverage);
        }
    }
}

void RasterPainter::FillPolygon(std::span<const Vector2> points, Color color) {
    Fill({std::vector<Vector2>(points.begin(), points.end())}, color);
}

void RasterPainter::OutlinePolygon(std::span<const Vector2> points, float width, Color color) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        Fill({Segment(points[i], points[(i + 1) % points.size()], width)}, color);
        // Flush segment ends leave a notch outside each corner; a disc as wide as the line fills
        // it. Thin lines go without.
        if (width > 2.0f) {
            Fill({EllipsePoints(points[i], {width * 0.5f, width * 0.5f})}, color);
        }
    }
}

void RasterPainter::FillCircle(Vector2 centre, float radius, Color color) {
    FillEllipse(centre, {radius, radius}, color);
}

void RasterPainter::OutlineCircle(Vector2 centre, float radius, float width, Color color) {
    OutlineEllipse(centre, {radius, radius}, width, color);
}

void RasterPainter::FillEllipse(Vector2 centre, Vector2 radii, Color color) {
    if (radii.x > 0.0f && radii.y > 0.0f) {
        Fill({EllipsePoints(centre, radii)}, color);
    }
}

// The line straddles the given radii: radius 10 at width 4 fills between 8 and 12. Once the line
// is thick enough to reach the centre, no inner contour is added and the ellipse is solid.
void RasterPainter::OutlineEllipse(Vector2 centre, Vector2 radii, float width, Color color) {
    const Vector2 half{width * 0.5f, width * 0.5f};
    Contours ring{EllipsePoints(centre, radii + half)};
    if (radii.x > half.x && radii.y > half.y) {
        ring.push_back(EllipsePoints(centre, radii - half));
    }
    Fill(ring, color);
}

void RasterPainter::FillRect(Vector2 topLeft, Vector2 size, Color color) {
    FillRoundedRect(topLeft, size, 0.0f, color);
}

void RasterPainter::FillRoundedRect(Vector2 topLeft, Vector2 size, float radius, Color color) {
    if (size.x > 0.0f && size.y > 0.0f) {
        Fill({RoundedRectPoints(topLeft, size, radius)}, color);
    }
}

void RasterPainter::OutlineRoundedRect(Vector2 topLeft, Vector2 size, float radius, float width,
                                       Color color) {
    // Corner radii grow and shrink with the edges, so the band keeps its width round the corners.
    // Radius 1 at width 4 gives 3 outside and -1 inside, which becomes a square inner corner.
    const Vector2 half{width * 0.5f, width * 0.5f};
    Contours ring{RoundedRectPoints(topLeft - half, size + half * 2.0f, radius + half.x)};
    if (size.x > width && size.y > width) {
        ring.push_back(RoundedRectPoints(topLeft + half, size - half * 2.0f, radius - half.x));
    }
    Fill(ring, color);
}

void RasterPainter::Line(Vector2 from, Vector2 to, float width, Color color) {
    // Points closer than 0.0001 have no usable direction, so nothing is drawn.
    if ((to - from).SqrMagnitude() > 1e-8f) {
        Fill({Segment(from, to, width)}, color);
    }
}

void RasterPainter::FillGradient(std::span<const Vector2> points, Vector2 from, Color fromColor, Vector2 to,
                                 Color toColor) {
    // Fill takes each colour before its point, the reverse of the order here.
    Fill({std::vector<Vector2>(points.begin(), points.end())}, fromColor, from, toColor, to);
}
