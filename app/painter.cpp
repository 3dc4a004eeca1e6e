/*
 * Turns rectangles, lines, polygons, text and icons in local coordinates into triangles and
 * texture copies for SDL. Shapes are moved to output pixels, given a soft edge and added to one
 * pending run of vertices and indices. A texture copy sends that run off first, so things painted
 * earlier stay underneath. While recording, the same path stores runs and copies as ops, which
 * replay() later draws with an offset. Tint, opacity and transform are applied as each shape is
 * added, so changing them later does not touch what is already pending.
 */
#include "app/painter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

namespace ew::app {

namespace {

// Offsets of unit distance outward at each point, mitred at corners.
std::vector<Point> outwardMitres(const std::vector<Point>& p) {
    // The sign of the shoelace sum tells which way the points run, and `side` flips the normals to
    // match, so either winding gives outward offsets. The square (0,0), (1,0), (1,1), (0,1) sums
    // to 2, and its first edge gets the normal (0,-1), away from the square.
    const std::size_t n = p.size();
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    const double side = area >= 0 ? 1 : -1;
    // The normal of the nearest edge of some length on that side of point i;
    // repeated points (a corner of no radius) have none of their own.
    auto edgeNormal = [&](std::size_t i, bool forward) -> std::optional<Point> {
        // Steps past points that coincide with point i until an edge has length. When all the
        // points coincide there is no normal, and the caller leaves that offset at zero.
        for (std::size_t k = 1; k < n; ++k) {
            const std::size_t j = forward ? (i + k) % n : (i + n - k) % n;
            const Point& a = forward ? p[i] : p[j];
            const Point& b = forward ? p[j] : p[i];
            const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            if (len > 1e-9) return Point{side * dy / len, -side * dx / len};
        }
        return std::nullopt;
    };
    std::vector<Point> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        auto before = edgeNormal(i, false), after = edgeNormal(i, true);
        if (!before || !after) continue;
        const double dot = before->x * after->x + before->y * after->y;
        // Dividing the summed normals by 1 + dot moves both edges out by exactly one unit. At a
        // right angle dot is 0, so (0,-1) and (-1,0) give (-1,-1); on a straight run dot is 1 and
        // the sum is halved. The floor of 0.25 keeps a sharp corner from shooting out: no offset
        // is longer than about 2.83.
        const double k = 1 / std::max(1 + dot, 0.25);
        out[i] = {(before->x + after->x) * k, (before->y + after->y) * k};
    }
    return out;
}

std::uint8_t mix(std::uint8_t a, std::uint8_t b, double t) {
    // t is clamped, so a point slightly outside the gradient cannot wrap the byte. Halfway from 0
    // to 255 is 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * std::clamp(t, 0.0, 1.0)));
}

Colour lerp(Colour a, Colour b, double t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

// Widths measured once at a large size and scaled, so they agree at every scale.
class Measure {
public:
    ~Measure() {
        // Fonts must be closed before TTF_Quit, which is called only if this object's own TTF_Init
        // succeeded.
        for (auto& [name, f] : faces_)
            if (f) TTF_CloseFont(f);
        if (ready_) TTF_Quit();
    }
    double width(const std::string& text, double size, const std::string& font) {
        TTF_Font* f = face(font);
        int w = 0, h = 0;
        // A text 320 wide at the reference size of 64 is 80 wide at size 16.
        if (f && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0) return w * size / Reference;
        // Without a usable font the width is estimated from the byte count: 10 bytes at size 20
        // give 124. Characters of several bytes count several times.
        return 0.62 * size * double(text.size());
    }

private:
    static constexpr int Reference = 64;
    TTF_Font* face(const std::string& font) {
        const std::string file = font == "bold" || font == "title" ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
        auto it = faces_.find(file);
        if (it != faces_.end()) return it->second;
        if (!ready_) ready_ = TTF_Init() == 0;
        TTF_Font* f = ready_ ? TTF_OpenFont(("/usr/share/fonts/truetype/dejavu/" + file).c_str(), Reference) : nullptr;
        // A failure is stored as null too, so a missing font is not looked for again at each
        // measurement.
        faces_[file] = f;
        return f;
    }
    bool ready_ = false;
    std::map<std::string, TTF_Font*> faces_;
};


}  // namespace

Painter::Painter(SDL_Renderer* renderer, const std::filesystem::path& assetDir)
    : renderer_(renderer), text_(renderer), icons_(renderer, assetDir) {}


void Painter::forgetTextures() {
    text_.clear();
    icons_.clear();
}

SDL_Color Painter::finalColour(Colour c, double opacity) const {
    // Opacity is the product of the shape's own and the painter's, clamped to 0..1. Alpha 200
    // under tint alpha 128 and opacity 0.5 comes to 50. A white tint leaves the colour channels
    // exactly as they were.
    const double alpha = c.a * (tint_.a / 255.0) * std::clamp(opacity * opacity_, 0.0, 1.0);
    return {static_cast<Uint8>(c.r * tint_.r / 255), static_cast<Uint8>(c.g * tint_.g / 255),
            static_cast<Uint8>(c.b * tint_.b / 255), static_cast<Uint8>(std::lround(alpha))};
}

// Ends the pending run, into the recording or out to SDL. Both vectors are emptied either way, so
// the next shape's indices start from 0 again. The counters rise only when something is really
// sent to SDL.
void Painter::flush() {
    if (recording_) {
        if (!indices_.empty()) {
            PaintOp op;
            // The op notes where its run begins, while the indices stay relative to the run's own
            // first vertex. replay() passes them on unchanged, and bounds() has to add
            // firstVertex.
            op.firstVertex = static_cast<int>(recorded_.vertices.size());
            op.vertexCount = static_cast<int>(vertices_.size());
            op.firstIndex = static_cast<int>(recorded_.indices.size());
            op.indexCount = static_cast<int>(indices_.size());
            recorded_.vertices.insert(recorded_.vertices.end(), vertices_.begin(), vertices_.end());
            recorded_.indices.insert(recorded_.indices.end(), indices_.begin(), indices_.end());
            recorded_.ops.push_back(op);
        }
    } else if (!vertices_.empty() && !indices_.empty()) {
        ++stats_.drawCalls;
        stats_.vertices += static_cast<long>(vertices_.size());
        stats_.indices += static_cast<long>(indices_.size());
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

void Painter::startRecording() {
    // Shapes painted before the recording must go out first, or they would end up in it.
    // Recordings do not nest: a second start throws away what the first had gathered.
    flush();
    recording_ = true;
    recorded_ = {};
}

Recording Painter::stopRecording() {
    // The flush has to come while recording_ is still set, otherwise the last run would be drawn
    // instead of kept.
    flush();
    recording_ = false;
    return std::move(recorded_);
}

void Painter::replay(const Recording& r, int dx, int dy) {
    // Pending shapes were painted before the replay, so they go out first and stay below it.
    // Texture ops hold bare pointers, so those textures must still exist at this point.
    flush();
    std::vector<SDL_Vertex> moved;
    for (const PaintOp& op : r.ops) {
        if (op.texture) {
            emitCopy(op, dx, dy);
            continue;
        }
        // The vertices are copied before they are moved, which leaves the recording unchanged for
        // another replay at another offset.
        moved.assign(r.vertices.begin() + op.firstVertex, r.vertices.begin() + op.firstVertex + op.vertexCount);
        for (SDL_Vertex& v : moved) {
            v.position.x += float(dx);
            v.position.y += float(dy);
        }
        ++stats_.drawCalls;
        stats_.vertices += op.vertexCount;
        stats_.indices += op.indexCount;
        SDL_RenderGeometry(renderer_, nullptr, moved.data(), op.vertexCount, r.indices.data() + op.firstIndex,
                           op.indexCount);
    }
}

bool Recording::bounds(SDL_Rect& box) const {
    // Starting inside out means that an op-less recording leaves x0 above x1, which the test at
    // the end turns into false.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    auto take = [&](float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    };
    for (const PaintOp& op : ops) {
        if (!op.texture) {
            for (int i = 0; i < op.indexCount; ++i) {
                // Goes by the indices, so only vertices that belong to a triangle count. The
                // transparent outer fringe is among them, and the box therefore covers the soft
                // edges.
                const SDL_FPoint& p = vertices[static_cast<std::size_t>(op.firstVertex + indices[static_cast<std::size_t>(op.firstIndex + i)])].position;
                take(p.x, p.y);
            }
            continue;
        }
        // The copy's corners turned about its pivot.
        const double t = op.angle * std::numbers::pi / 180, c = std::cos(t), s = std::sin(t);
        // The pivot is relative to the copy's corner, as SDL takes it. A flip mirrors the picture
        // inside the same rectangle, so it does not change the box.
        const float px = op.dst.x + op.pivot.x, py = op.dst.y + op.pivot.y;
        for (const auto& [cx, cy] : {std::pair{0.f, 0.f}, {op.dst.w, 0.f}, {0.f, op.dst.h}, {op.dst.w, op.dst.h}}) {
            const double ux = op.dst.x + cx - px, uy = op.dst.y + cy - py;
            take(float(px + ux * c - uy * s), float(py + ux * s + uy * c));
        }
    }
    if (!(x0 <= x1 && y0 <= y1)) return false;
    box.x = static_cast<int>(std::floor(x0));
    box.y = static_cast<int>(std::floor(y0));
    // Both ends are rounded outward: 2.3 to 5.1 becomes x 2 and width 4. A flat extent still gets
    // one pixel.
    box.w = std::max(1, static_cast<int>(std::ceil(x1)) - box.x);
    box.h = std::max(1, static_cast<int>(std::ceil(y1)) - box.y);
    return true;
}

void Painter::emitCopy(const PaintOp& op, int dx, int dy) {
    if (recording_ && dx == 0 && dy == 0) {
        // The pending shapes become an op of their own before this copy, which keeps the recorded
        // ops in painting order.
        flush();
        recorded_.ops.push_back(op);
        return;
    }
    flush();
    ++stats_.drawCalls;
    // The colour is set on the texture itself and would otherwise carry over from the last copy,
    // so each draw sets it afresh.
    SDL_SetTextureColorMod(op.texture, op.colour.r, op.colour.g, op.colour.b);
    SDL_SetTextureAlphaMod(op.texture, op.colour.a);
    SDL_FRect dst = op.dst;
    dst.x += float(dx);
    dst.y += float(dy);
    if (op.angle == 0 && op.flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, op.texture, nullptr, &dst);
    else SDL_RenderCopyExF(renderer_, op.texture, nullptr, &dst, op.angle, &op.pivot, op.flip);
}

// Works in output pixels and ignores the transform, tint and opacity, so the caller passes the
// final colour.
void Painter::copyAt(SDL_Texture* tex, int x, int y, int w, int h, SDL_Color colour) {
    PaintOp op;
    op.texture = tex;
    op.dst = {float(x), float(y), float(w), float(h)};
    op.colour = colour;
    emitCopy(op, 0, 0);
}

// Fills the outline as a fan of triangles from the centre, with a fringe around it that fades to
// nothing. The centre must see every edge, as it does in a convex shape. minExtentPx is the
// shape's narrowest extent in output pixels.
void Painter::fillShape(const std::vector<Shade>& outline, Shade centre, double minExtentPx) {
    const std::size_t n = outline.size();
    if (n < 3 || minExtentPx <= 0) return;
    std::vector<Point> p(n);
    for (std::size_t i = 0; i < n; ++i) p[i] = m_.apply(outline[i].p);
    // The offsets are worked out after the transform, so a unit is one output pixel however the
    // shape is scaled or turned.
    const std::vector<Point> out = outwardMitres(p);
    // Half a pixel of fade either side of the edge stands in for coverage;
    // a shape thinner than a pixel fades as a whole instead.
    const double inset = minExtentPx >= 1 ? 0.5 : minExtentPx / 2;
    // A shape 0.4 pixels thin gets an inset of 0.2, so its opposite sides meet without crossing,
    // and is drawn at 0.4 of its alpha.
    const double fade = std::min(1.0, minExtentPx);

    // Other shapes may already be waiting in the run, so indices count from here. The centre comes
    // first, then an inner and an outer vertex for each point.
    const int base = static_cast<int>(vertices_.size());
    auto vertex = [&](Point q, SDL_Color c, double alphaScale) {
        c.a = static_cast<Uint8>(std::lround(c.a * alphaScale));
        vertices_.push_back({{float(q.x), float(q.y)}, c, {0, 0}});
    };
    const Point c = m_.apply(centre.p);
    vertex(c, centre.colour, fade);
    for (std::size_t i = 0; i < n; ++i) {
        vertex({p[i].x - out[i].x * inset, p[i].y - out[i].y * inset}, outline[i].colour, fade);
        // The outer vertex keeps the colour and drops only the alpha, so the edge fades without
        // darkening.
        vertex({p[i].x + out[i].x * 0.5, p[i].y + out[i].y * 0.5}, outline[i].colour, 0);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int in0 = base + int(1 + 2 * i), out0 = in0 + 1;
        const int in1 = base + int(1 + 2 * ((i + 1) % n)), out1 = in1 + 1;
        // One fan triangle and two for the fringe per edge. A line's four corners make 9 vertices
        // and 36 indices.
        indices_.insert(indices_.end(), {base, in0, in1, in0, out0, out1, in0, out1, in1});
    }
}

void Painter::fillRing(const std::vector<Point>& outer, const std::vector<Point>& inner, SDL_Color colour,
                       double thicknessPx) {
    const std::size_t n = outer.size();
    // Points are paired by index, so both outlines need the same number of them.
    if (n < 3 || inner.size() != n || thicknessPx <= 0) return;
    std::vector<Point> po(n), pi(n);
    for (std::size_t i = 0; i < n; ++i) {
        po[i] = m_.apply(outer[i]);
        pi[i] = m_.apply(inner[i]);
    }
    const std::vector<Point> no = outwardMitres(po), ni = outwardMitres(pi);
    // The solid band's edges move inward by at most half the thickness, so in a thin ring they
    // meet in the middle and do not cross.
    const double solid = std::min(0.5, thicknessPx / 2);
    SDL_Color full = colour, clear = colour;
    full.a = static_cast<Uint8>(std::lround(colour.a * std::min(1.0, thicknessPx)));
    clear.a = 0;
    const int base = static_cast<int>(vertices_.size());
    auto vertex = [&](const Point& q, const Point& dir, double by, SDL_Color c) {
        vertices_.push_back({{float(q.x + dir.x * by), float(q.y + dir.y * by)}, c, {0, 0}});
    };
    for (std::size_t i = 0; i < n; ++i) {
        vertex(po[i], no[i], 0.5, clear);
        vertex(po[i], no[i], -solid, full);
        // Outward from the inner outline is into the ring, so here the solid edge takes the plus
        // sign and the clear one, in the hole, the minus.
        vertex(pi[i], ni[i], solid, full);
        vertex(pi[i], ni[i], -0.5, clear);
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Each point has four vertices, from clear outside to clear inside. The three bands
        // between them are fade, solid and fade, at two triangles per edge.
        const int a = base + int(4 * i), b = base + int(4 * ((i + 1) % n));
        for (int band = 0; band < 3; ++band)
            indices_.insert(indices_.end(), {a + band, b + band, b + band + 1, a + band, b + band + 1, a + band + 1});
    }
}

void Painter::rect(const DrawRect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    const double ps = pixelScale();
    // The radius stops at half the shorter side, where opposite corners meet.
    const double radius = std::clamp(r.radius, 0.0, std::min(r.w, r.h) / 2);
    const int segments = cornerSegments(radius * ps);
    const std::vector<Point> edge = roundedRect(r.x, r.y, r.w, r.h, radius, segments);
    // A bottom colour with no alpha means a plain fill, not a fade to transparent.
    const bool gradient = r.fillBottom.a > 0;

    if (r.fill.a > 0 || gradient) {
        auto shadeAt = [&](Point p) {
            const Colour c = gradient ? lerp(r.fill, r.fillBottom, (p.y - r.y) / r.h) : r.fill;
            return Shade{p, finalColour(c, r.opacity)};
        };
        std::vector<Shade> shades;
        shades.reserve(edge.size());
        for (const Point& p : edge) shades.push_back(shadeAt(p));
        fillShape(shades, shadeAt({r.x + r.w / 2, r.y + r.h / 2}), std::min(r.w, r.h) * ps);
    }
    if (r.outline.a > 0 && r.outlineWidth > 0) {
        // The outline lies inside the rectangle's edge and is at most half the shorter side wide.
        // The inner radius shrinks by the same width, so radius 8 with width 3 leaves 5 and the
        // corners stay even. Using the same segment count lets fillRing() pair the points.
        const double ow = std::min(r.outlineWidth, std::min(r.w, r.h) / 2);
        const std::vector<Point> inner =
            roundedRect(r.x + ow, r.y + ow, r.w - 2 * ow, r.h - 2 * ow, std::max(0.0, radius - ow), segments);
        fillRing(edge, inner, finalColour(r.outline, r.opacity), ow * ps);
    }
}

void Painter::line(const DrawLine& l) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1, len = std::hypot(dx, dy);
    if (len <= 0 || l.width <= 0) return;
    // Half the width, at right angles to the line: from (0,0) to (10,0) at width 4 this is (0,2),
    // giving corners at y 2 and -2. The ends stop at the end points.
    const double nx = -dy / len * l.width / 2, ny = dx / len * l.width / 2;
    const SDL_Color c = finalColour(l.colour, l.opacity);
    const std::vector<Shade> quad = {{{l.x1 + nx, l.y1 + ny}, c},
                                     {{l.x2 + nx, l.y2 + ny}, c},
                                     {{l.x2 - nx, l.y2 - ny}, c},
                                     {{l.x1 - nx, l.y1 - ny}, c}};
    fillShape(quad, {{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2}, c}, std::min(l.width, len) * pixelScale());
}

void Painter::polygon(const std::vector<Point>& points, Colour fill, double opacity) {
    if (points.size() < 3) return;
    const SDL_Color c = finalColour(fill, opacity);
    // The centre is the average of the points, which lies inside a convex polygon, as the fan
    // needs. The thickness is taken from the shorter side of the bounding box.
    Point centre, lo = points[0], hi = points[0];
    std::vector<Shade> shades;
    for (const Point& p : points) {
        shades.push_back({p, c});
        centre.x += p.x / double(points.size());
        centre.y += p.y / double(points.size());
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    fillShape(shades, {centre, c}, std::min(hi.x - lo.x, hi.y - lo.y) * pixelScale());
}

void Painter::circle(double cx, double cy, double radius, Colour fill, Colour outline, double outlineWidth) {
    rect(circleRect(cx, cy, radius, fill, outline, outlineWidth));
}

void Painter::drawTexture(SDL_Texture* tex, int texW, int texH, Point anchor, double alignX, double alignY,
                          SDL_Color colour) {
    // Textures are made at the output's pixel size; only a transform that
    // stretches one axis more than the other stretches them.
    const double ps = pixelScale();
    if (ps <= 0 || colour.a == 0) return;
    const double det = m_.a * m_.d - m_.b * m_.c;
    // Compares each axis's own stretch with the overall scale the texture was made for. When the
    // two agree, the texture keeps its size.
    const double w = texW * std::hypot(m_.a, m_.b) / ps;
    const double h = texH * std::hypot(m_.c, m_.d) / ps;
    const Point at = m_.apply(anchor);
    // A mirrored transform is drawn as a horizontal flip plus a turn, so the angle is measured
    // from the reversed x axis. Mirroring top to bottom thus becomes a flip and a half turn.
    const double angle = det < 0 ? std::atan2(-m_.b, -m_.a) : std::atan2(m_.b, m_.a);
    PaintOp op;
    op.texture = tex;
    op.colour = colour;
    op.dst = {float(at.x - alignX * w), float(at.y - alignY * h), float(w), float(h)};
    if (std::abs(angle) < 1e-6 && det > 0) {
        if (std::abs(w - texW) < 0.01 && std::abs(h - texH) < 0.01) {
            // Pixel for pixel: land on whole pixels so text stays crisp, the
            // same way wherever the picture stands.
            op.dst.x = std::floor(op.dst.x + 0.5f);
            // Adding a half and taking the floor sends halves the same way on both sides of zero:
            // 2.5 becomes 3 and -2.5 becomes -2.
            op.dst.y = std::floor(op.dst.y + 0.5f);
        }
    } else {
        op.angle = angle * 180 / std::numbers::pi;
        // The pivot is the anchor's place within the copy, so the texture turns about the anchor.
        op.pivot = {float(alignX * w), float(alignY * h)};
        op.flip = det < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    }
    emitCopy(op, 0, 0);
}

int Painter::fitPixels(const DrawText& t) {
    int px = static_cast<int>(std::lround(t.size * pixelScale()));
    if (px < 1 || !t.fit || t.lineWidth <= 0) return px;
    const TextImage* img = text_.get(t.text, t.font, px, 0, 0, t.align);
    // The room is scaled by the rounded font size. Size 10 at scale 1.5 is 15 pixels, so a line
    // width of 100 gives 150; text 200 wide then shrinks to floor(15 * 150 / 200) = 11. The result
    // never falls below 1 here.
    const double room = t.lineWidth * px / t.size;
    if (img && img->w > room) px = std::max(1, static_cast<int>(std::floor(px * room / img->w)));
    return px;
}

void Painter::text(const DrawText& t, int groupPixels) {
    const double ps = pixelScale();
    const bool fitted = t.fit && t.lineWidth > 0;
    // A group's size replaces the text's own fit, so all its members match. Fitted text is asked
    // for without a wrap width.
    const int px = fitted ? (groupPixels > 0 ? groupPixels : fitPixels(t)) : static_cast<int>(std::lround(t.size * ps));
    if (px < 1) return;
    const TextImage* img = nullptr;
    if (fitted) {
        img = text_.get(t.text, t.font, px, 0, 0, t.align);
    } else {
        // Wrapped at the width the rounded font size gives, so lines break alike
        // at every window size.
        const int wrapPx = t.lineWidth > 0 ? std::max(1, static_cast<int>(std::lround(t.lineWidth * px / t.size))) : 0;
        // Zero stands for no spacing given, so a small positive spacing is held at 1 or more.
        const int skipPx = t.lineSpacing > 0 ? std::max(1, static_cast<int>(std::lround(t.lineSpacing * ps))) : 0;
        img = text_.get(t.text, t.font, px, wrapPx, skipPx, t.align);
    }
    if (!img) return;
    const double ax = t.align == Align::Left ? 0 : t.align == Align::Centre ? 0.5 : 1;
    const double ay = t.valign == VAlign::Top ? 0 : t.valign == VAlign::Middle ? 0.5 : 1;
    drawTexture(img->texture, img->w, img->h, {t.x, t.y}, ax, ay, finalColour(t.colour, t.opacity));
}

double Painter::textWidth(const std::string& text, double size, const std::string& font) const {
    // One measurer serves all painters and ignores their transforms, so the fonts are opened once
    // and a layout does not depend on the window's size.
    static Measure measure;
    return measure.width(text, size, font);
}

bool Painter::icon(const std::string& name, double cx, double cy, double size, Colour colour, double opacity) {
    // A box that rounds to less than one pixel gives false as well, just as an unknown name does.
    const int px = static_cast<int>(std::lround(size * pixelScale()));
    if (px < 1) return false;
    const IconImage* img = icons_.get(name, px);
    if (!img) return false;
    drawTexture(img->texture, img->w, img->h, {cx, cy}, 0.5, 0.5, finalColour(colour, opacity));
    return true;
}

}  // namespace ew::app
