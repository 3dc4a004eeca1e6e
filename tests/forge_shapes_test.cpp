// The weapon pictures and the edge zones come from one table; these checks
// keep the zones where a finger can reach them and in the order of the save keys.
#include <gtest/gtest.h>

#include "core/catalogue.h"
#include "forge/sprites.h"
#include "forge/weapon_shapes.h"

namespace ew {
namespace {

TEST(ForgeShapes, EveryTypeHasOneZonePerEdgeOnTheScreen) {
    for (const WeaponType& t : catalogue::types) {
        SCOPED_TRACE(std::string(t.code));
        const shapes::Shape* s = shapes::shapeOf(t.code);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(static_cast<int>(s->zones.size()), t.edges);
        for (const shapes::Zone& z : s->zones) {
            const double left = shapes::AnvilX + z.x - z.w / 2, right = shapes::AnvilX + z.x + z.w / 2;
            const double top = shapes::AnvilY + z.y - z.h / 2, bottom = shapes::AnvilY + z.y + z.h / 2;
            EXPECT_GE(left, 0);
            EXPECT_LE(right, 480);
            EXPECT_GE(top, 100);  // below the gold bar and clear of the badge row's top
            EXPECT_LE(bottom, 700);
            EXPECT_GE(z.w, 30) << "too narrow for a finger";
            EXPECT_GE(z.h, 30) << "too short for a finger";
            // the picture covers its zones
            EXPECT_LE(std::abs(z.x) + z.w / 2, s->width / 2);
            EXPECT_LE(std::abs(z.y) + z.h / 2, s->height / 2);
        }
    }
    EXPECT_EQ(shapes::shapeOf("Wood Axe"), nullptr);
    EXPECT_EQ(shapes::shapeOf("woodaxe"), nullptr);
}

// A finger on the centre of a zone touches that zone only, so a tap hits one edge.
TEST(ForgeShapes, ZoneCentresLieInTheirOwnZoneOnly) {
    for (const shapes::Shape& s : shapes::allShapes())
        for (std::size_t i = 0; i < s.zones.size(); ++i)
            for (std::size_t j = 0; j < s.zones.size(); ++j) {
                const shapes::Zone &a = s.zones[i], &b = s.zones[j];
                const bool inside = std::abs(a.x - b.x) <= b.w / 2 && std::abs(a.y - b.y) <= b.h / 2;
                EXPECT_EQ(inside, i == j) << s.code << " zone " << i + 1 << " in zone " << j + 1;
            }
}

// Zones running up a blade are stored bottom first.
TEST(ForgeShapes, ZonesAlongABladeRunBottomToTop) {
    const struct {
        std::string_view code;
        std::vector<std::size_t> order;  // zones that must rise one after the other
    } runs[] = {
        {"rapier", {0, 1, 2, 3}}, {"arrowheads", {0, 2, 4}}, {"arrowheads", {1, 3, 5}},
        {"broadsword", {0, 1, 2, 3, 4}}, {"battleaxe", {0, 1, 2, 3, 4}}, {"halberd", {0, 1, 2, 3, 4}},
        {"greatsword", {0, 1, 2, 3}}, {"greatsword", {4, 5, 6, 7}}, {"wood axe", {0, 1}},
    };
    for (const auto& run : runs) {
        const shapes::Shape& s = *shapes::shapeOf(run.code);
        for (std::size_t k = 1; k < run.order.size(); ++k)
            EXPECT_LT(s.zones[run.order[k]].y, s.zones[run.order[k - 1]].y) << run.code;
    }
    const shapes::Shape& knife = *shapes::shapeOf("knife");
    EXPECT_GT(knife.zones[0].y, knife.zones[1].y) << "Edge1 is the lower edge";
    const shapes::Shape& spade = *shapes::shapeOf("spade");
    EXPECT_LT(spade.zones[0].x, spade.zones[1].x);
    EXPECT_LT(spade.zones[1].x, spade.zones[2].x);
    const shapes::Shape& great = *shapes::shapeOf("greatsword");
    EXPECT_LT(great.zones[0].x, 0);
    EXPECT_GT(great.zones[4].x, 0);
}

TEST(ForgeShapes, EveryWeaponPictureIsInTheCatalogue) {
    SpriteCatalogue sprites;
    registerForgeSprites(sprites);
    for (const shapes::Shape& s : shapes::allShapes()) {
        ASSERT_NE(sprites.find(shapes::bodySprite(s)), nullptr);
        EXPECT_EQ(sprites.frames(shapes::bodySprite(s)), 7);
        EXPECT_EQ(sprites.frames(shapes::overlaySprite(s)), 9);
        for (std::size_t z = 0; z < s.zones.size(); ++z)
            EXPECT_NE(sprites.find(shapes::glowSprite(s, z)), nullptr);
    }
    EXPECT_NE(sprites.find("weapon_wood_axe"), nullptr);
    EXPECT_EQ(sprites.frames("gradeBadge"), 9);
    EXPECT_EQ(sprites.frames("stone"), 9);
}

}  // namespace
}  // namespace ew
