/*
 * Builds the shapes of the nine weapons from hand-set coordinates around the anvil centre and
 * names their pictures. Each builder fills in the code, parts and zones and leaves the size and
 * spriteCode blank; fit() completes them before allShapes() lets the list out. The order of the
 * zones matters as much as their place, since buildWeapon creates the edge zones by index and the
 * glow picture and the saved sharpness are both found by slot.
 */
#include "forge/weapon_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ew::shapes {

namespace {

// The corners run round the box in order, from (x0, y0) by way of (x1, y0); swapping two of them
// would make the outline cross itself.
Part rect(PartKind kind, double x0, double y0, double x1, double y1) {
    return {kind, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

// The first two numbers are the centre of the touch box, not a corner; fit() relies on this when
// it adds half the width and height.
Zone zone(double cx, double cy, double w, double h, Point a, Point b, std::string glow) {
    return {cx, cy, w, h, a, b, std::move(glow)};
}

Shape knife() {
    Shape s{"knife", "", 0, 0, {}, {}};
    s.parts = {
        {PartKind::Pommel, {{-146, -8}, {-140, -15}, {-128, -15}, {-128, 15}, {-140, 15}, {-146, 8}}},
        rect(PartKind::Grip, -128, -11, -46, 11),
        rect(PartKind::Guard, -46, -30, -36, 30),
        {PartKind::Blade, {{-36, -20}, {90, -20}, {138, 4}, {80, 20}, {-36, 20}}},
    };
    // The two boxes meet at y = 0, the lower covering 0 to 32 and the upper -32 to 0, so a
    // finger's height on the blade tells which edge it is on.
    s.zones = {
        zone(50, 16, 180, 32, {-30, 20}, {132, 6}, "bottom"),
        zone(50, -16, 180, 32, {-30, -20}, {132, 2}, "top"),
    };
    return s;
}

Shape spade() {
    Shape s{"spade", "", 0, 0, {}, {}};
    s.parts = {
        rect(PartKind::Haft, -8, -60, 8, 160),
        rect(PartKind::Grip, -40, 160, 40, 182),
        {PartKind::Blade,
         {{-20, -48}, {-60, -62}, {-62, -184}, {-46, -202}, {46, -202}, {62, -184}, {60, -62}, {20, -48}}},
    };
    s.zones = {
        zone(-56, -125, 36, 110, {-61, -70}, {-62, -180}, "left"),
        zone(0, -196, 100, 36, {-44, -202}, {44, -202}, "top"),
        zone(56, -125, 36, 110, {61, -70}, {62, -180}, "right"),
    };
    return s;
}

Shape woodAxe() {
    Shape s{"wood axe", "", 0, 0, {}, {}};
    s.parts = {
        {PartKind::Haft, {{-7, -205}, {7, -205}, {9, 180}, {-9, 180}}},
        {PartKind::Head, {{12, -205}, {12, -150}, {-40, -158}, {-84, -112}, {-98, -168}, {-84, -226}, {-40, -192}}},
    };
    // Both edge lines share the point (-98, -168), and the boxes meet at y = -168 as well, so the
    // cutting edge has no gap.
    s.zones = {
        zone(-88, -140, 40, 56, {-84, -112}, {-98, -168}, "bottom"),
        zone(-88, -197, 40, 58, {-98, -168}, {-84, -226}, "top"),
    };
    return s;
}

Shape rapier() {
    Shape s{"rapier", "", 0, 0, {}, {}};
    s.parts = {
        {PartKind::Blade, {{-7, 52}, {-5, -100}, {0, -236}, {5, -100}, {7, 52}}},
        rect(PartKind::Guard, -46, 52, 46, 62),
        rect(PartKind::Grip, -7, 62, 7, 140),
        {PartKind::Pommel, {{-12, 140}, {12, 140}, {10, 158}, {-10, 158}}},
    };
    const char* words[] = {"bottom", "lowerMiddle", "upperMiddle", "top"};
    for (int i = 0; i < 4; ++i) {
        // Each zone starts where the one before ended: the first runs from 50 to -20, the last
        // from -160 to -230, just short of the point at -236.
        const double lo = 50 - 70.0 * i, hi = lo - 70;
        s.zones.push_back(zone(0, (lo + hi) / 2, 48, 70, {0, lo}, {0, hi}, words[i]));
    }
    return s;
}

Shape arrowheads() {
    Shape s{"arrowheads", "", 0, 0, {}, {}};
    int n = 1;
    // The heads are built from the lowest to the highest with the left edge before the right, so
    // the zones are numbered 1 and 2 at the bottom, 5 and 6 at the top. Each box spans its head's
    // full height, from cy - 52 to cy + 30.
    for (double cy : {120.0, 0.0, -120.0}) {
        s.parts.push_back(rect(PartKind::Haft, -5, cy + 18, 5, cy + 52));
        s.parts.push_back(
            {PartKind::Blade, {{0, cy - 52}, {36, cy + 30}, {10, cy + 18}, {-10, cy + 18}, {-36, cy + 30}}});
        s.zones.push_back(zone(-18, cy - 11, 36, 82, {-36, cy + 30}, {0, cy - 52}, std::to_string(n++)));
        s.zones.push_back(zone(18, cy - 11, 36, 82, {36, cy + 30}, {0, cy - 52}, std::to_string(n++)));
    }
    return s;
}

Shape broadsword() {
    Shape s{"broadsword", "", 0, 0, {}, {}};
    s.parts = {
        {PartKind::Blade, {{-22, 40}, {-22, -200}, {0, -246}, {22, -200}, {22, 40}}},
        rect(PartKind::Guard, -72, 40, 72, 56),
        rect(PartKind::Grip, -9, 56, 9, 140),
        {PartKind::Pommel, {{-16, 140}, {16, 140}, {12, 164}, {-12, 164}}},
    };
    for (int i = 0; i < 5; ++i) {
        // Five zones of 56 pixels climb from 40 to -240 under the point at -246. Their boxes are
        // 64 wide over a blade of 44, which leaves 10 pixels to spare on either side.
        const double lo = 40 - 56.0 * i, hi = lo - 56;
        s.zones.push_back(zone(0, (lo + hi) / 2, 64, 56, {0, lo}, {0, hi}, std::to_string(i + 1)));
    }
    return s;
}

Shape battleaxe() {
    Shape s{"battleaxe", "", 0, 0, {}, {}};
    // The cutting edge is an arc to the left of the haft, from its lower end up.
    const Point centre{40, -140};
    const double radius = 150;
    // With y pointing down, angles below 180 degrees lie under the centre: 140 gives about (-75,
    // -44), 180 gives (-110, -140) and 220 about (-75, -236).
    auto arc = [&](double degrees) {
        const double t = degrees * std::numbers::pi / 180;
        return Point{centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)};
    };
    Part head{PartKind::Head, {}};
    // The steps of 8 degrees give 11 points, and the limit just above 220 keeps the last one in.
    // The four points added next lead back down the inner side, so they must follow the arc in
    // this order.
    for (double d = 140; d <= 220.001; d += 8) head.outline.push_back(arc(d));
    for (Point p : {Point{-40, -215}, Point{8, -170}, Point{8, -110}, Point{-40, -65}}) head.outline.push_back(p);
    s.parts = {
        rect(PartKind::Haft, -8, -250, 8, 200),
        head,
        {PartKind::Spike, {{8, -155}, {50, -140}, {8, -125}}},
    };
    for (int i = 0; i < 5; ++i) {
        // A zone covers 16 degrees, two steps of the outline, so its ends fall on outline points.
        // Changing either step alone would pull the glow line off the drawn edge.
        const Point a = arc(140 + 16.0 * i), b = arc(156 + 16.0 * i), mid = arc(148 + 16.0 * i);
        s.zones.push_back(zone(mid.x + 6, (a.y + b.y) / 2, 44, std::abs(a.y - b.y), a, b, std::to_string(i + 1)));
    }
    return s;
}

Shape halberd() {
    Shape s{"halberd", "", 0, 0, {}, {}};
    s.parts = {
        rect(PartKind::Haft, -6, -160, 6, 230),
        {PartKind::Pommel, {{-8, 230}, {8, 230}, {6, 244}, {-6, 244}}},
        {PartKind::Head, {{-6, -150}, {-6, -60}, {-64, -40}, {-88, -100}, {-64, -166}}},
        {PartKind::Head, {{6, -162}, {6, -136}, {40, -130}, {70, -176}, {44, -152}}},
        {PartKind::Spike, {{-10, -160}, {10, -160}, {0, -262}}},
    };
    // The zones are spread over three parts: 1 and 2 on the axe blade, 3 on the hook behind it, 4
    // and 5 along the middle of the spike up to its point.
    s.zones = {
        zone(-78, -70, 40, 60, {-64, -40}, {-88, -100}, "1"),
        zone(-78, -133, 40, 66, {-88, -100}, {-64, -166}, "2"),
        zone(54, -153, 50, 50, {40, -130}, {70, -176}, "3"),
        zone(0, -186, 36, 50, {0, -160}, {0, -211}, "4"),
        zone(0, -237, 36, 52, {0, -211}, {0, -262}, "5"),
    };
    return s;
}

Shape greatsword() {
    Shape s{"greatsword", "", 0, 0, {}, {}};
    s.parts = {
        {PartKind::Blade, {{-30, 60}, {-30, -200}, {0, -262}, {30, -200}, {30, 60}}},
        rect(PartKind::Guard, -92, 60, 92, 80),
        rect(PartKind::Grip, -10, 80, 10, 176),
        {PartKind::Pommel, {{-18, 176}, {18, 176}, {14, 200}, {-14, 200}}},
    };
    // The whole left side comes first, so slots 0 to 3 are left1 to left4 and slots 4 to 7 are
    // right1 to right4.
    for (int side = 0; side < 2; ++side) {
        const double sign = side == 0 ? -1 : 1;
        for (int i = 0; i < 4; ++i) {
            const double lo = 60 - 80.0 * i, hi = lo - 80;
            Point a{30 * sign, lo}, b{30 * sign, hi};
            // The blade narrows above -200, so the topmost line leans in to end at (-4, -254) or
            // (4, -254), near the point, instead of running straight up beside it.
            if (i == 3) b = {4 * sign, -254};
            s.zones.push_back(zone(18 * sign, (lo + hi) / 2, 36, 80, a, b,
                                   (side == 0 ? "left" : "right") + std::to_string(i + 1)));
        }
    }
    return s;
}

// The picture is centred on the anvil centre, so it spans twice the furthest
// point either way, with a margin for the glow.
void fit(Shape& s) {
    double mx = 0, my = 0;
    for (const Part& p : s.parts)
        for (Point q : p.outline) {
            mx = std::max(mx, std::abs(q.x));
            my = std::max(my, std::abs(q.y));
        }
    // Touch boxes can reach beyond the outline. For the knife the parts give 146 across and 30
    // down, but the boxes reach 32 down, so the picture becomes 316 by 88.
    for (const Zone& z : s.zones) {
        mx = std::max(mx, std::abs(z.x) + z.w / 2);
        my = std::max(my, std::abs(z.y) + z.h / 2);
    }
    s.width = 2 * std::ceil(mx) + 24;
    s.height = 2 * std::ceil(my) + 24;
    s.spriteCode = std::string(s.code);
    std::replace(s.spriteCode.begin(), s.spriteCode.end(), ' ', '_');
}

}  // namespace

// The list is made once and then left alone, so references to a shape and pointers from shapeOf()
// hold for the rest of the run.
const std::vector<Shape>& allShapes() {
    static const std::vector<Shape> shapes = [] {
        std::vector<Shape> v{knife(),      spade(),     woodAxe(), rapier(),    arrowheads(),
                             broadsword(), battleaxe(), halberd(), greatsword()};
        for (Shape& s : v) fit(s);
        return v;
    }();
    return shapes;
}

const Shape* shapeOf(std::string_view typeCode) {
    for (const Shape& s : allShapes())
        if (s.code == typeCode) return &s;
    return nullptr;
}

std::string bodySprite(const Shape& s) { return "weapon_" + s.spriteCode; }
std::string overlaySprite(const Shape& s) { return "weaponGrade_" + s.spriteCode; }
std::string forgingSprite(const Shape& s) { return "forging_" + s.spriteCode; }
// A zone index past the end throws std::out_of_range. Zone 1 of the rapier gives
// "weaponGlow_rapier_lowerMiddle".
std::string glowSprite(const Shape& s, std::size_t zone) {
    return "weaponGlow_" + s.spriteCode + "_" + s.zones.at(zone).glowName;
}

}  // namespace ew::shapes
