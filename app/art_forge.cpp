// The anvil and everything around the weapon: sparks, strikes, the arm with
// its whetstone, the bars, the grade badges and their glows, the nine stones
// and the forge's own buttons.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "app/art_families.h"
#include "app/art_kit.h"
#include "app/art_weapon_draw.h"
#include "core/catalogue.h"

namespace ew::app {

namespace {

using namespace kit;

constexpr double Tau = 2 * std::numbers::pi;

// Runs from exactly 0 on the first frame to exactly 1 on the last: five frames give 0, 0.25, 0.5,
// 0.75 and 1. A single frame gives 0, which also avoids dividing by zero. It suits effects that
// play once; the looping glows below divide by the frame count instead.
double progress(const SpriteArt& a) { return a.frames > 1 ? double(a.frame) / (a.frames - 1) : 0; }

// A blacksmith's anvil on a wooden block, seen from the front and a little above.
void anvil(const SpriteArt& a) {
    Painter& p = a.paint;
    // The numbers below are laid out for an anvil 320 wide and scaled by s. The sprite's height is
    // not consulted, so it must be chosen to suit the width.
    const double s = a.width / 320;
    const shapes::MetalLook iron{{92, 96, 106, 255}, {168, 174, 186, 255}, {36, 38, 44, 255}};
    ellipse(p, 0, 80 * s, 150 * s, 16 * s, alpha(pal::shadow, 0.5));
    // The block.
    fill(p, -78 * s, 30 * s, 156 * s, 56 * s, pal::woodLight, pal::woodDark, 8 * s);
    // Three seams split the block, 156 wide, into four boards of 39; its two edges need no line.
    for (int i = 1; i < 4; ++i) line(p, -78 * s + i * 39 * s, 34 * s, -78 * s + i * 39 * s, 84 * s, alpha(pal::woodDark, 0.6), 1.5);
    fill(p, -84 * s, 26 * s, 168 * s, 10 * s, pal::woodPale, pal::woodLight, 4 * s);
    // Feet, waist, body, horn and heel.
    polygonShaded(p, {{-96 * s, 28 * s}, {96 * s, 28 * s}, {70 * s, 6 * s}, {-70 * s, 6 * s}}, 0, 1,
                  {iron.base, iron.shadow}, 6);
    // The colours run dark, light and dark again, the same from both ends, which makes the waist
    // look round. The other parts go from light to dark.
    polygonShaded(p, {{-70 * s, 8 * s}, {70 * s, 8 * s}, {40 * s, -30 * s}, {-40 * s, -30 * s}}, 1, 0,
                  {iron.shadow, iron.base, iron.highlight, iron.base, iron.shadow}, 12);
    polygonShaded(p, {{-120 * s, -82 * s}, {110 * s, -82 * s}, {110 * s, -28 * s}, {-120 * s, -28 * s}}, 0, 1,
                  {iron.highlight, iron.base, iron.shadow}, 10);
    polygonShaded(p, {{-120 * s, -82 * s}, {-120 * s, -44 * s}, {-158 * s, -70 * s}, {-160 * s, -80 * s}}, 0, 1,
                  {iron.highlight, iron.base, iron.shadow}, 8);
    polygonShaded(p, {{110 * s, -82 * s}, {150 * s, -82 * s}, {150 * s, -62 * s}, {110 * s, -54 * s}}, 0, 1,
                  {iron.highlight, iron.base, iron.shadow}, 6);
    // The working face, polished by use.
    fill(p, -160 * s, -90 * s, 310 * s, 10 * s, Colour{206, 212, 222, 255}, iron.highlight, 3 * s);
    line(p, -150 * s, -89 * s, 140 * s, -89 * s, alpha(pal::cream, 0.7), 1.5);
    // The dark hole has to follow the working face, which would otherwise cover it.
    fill(p, 86 * s, -88 * s, 12 * s, 6 * s, iron.shadow, colours::none, 1);
    // The outline comes last and follows the joined silhouette, so the separate parts read as one
    // casting. Its points repeat the corners of the polygons above and must be moved along with
    // them.
    outline(p, {{-160 * s, -80 * s}, {-120 * s, -82 * s}, {150 * s, -82 * s}, {150 * s, -62 * s}, {110 * s, -54 * s},
                {110 * s, -28 * s}, {40 * s, -30 * s}, {70 * s, 6 * s}, {96 * s, 28 * s}, {-96 * s, 28 * s}, {-70 * s, 6 * s},
                {-40 * s, -30 * s}, {-120 * s, -28 * s}, {-120 * s, -44 * s}, {-158 * s, -70 * s}},
            alpha(iron.shadow, 0.8), 1.5);
}

// Sparks flying out from the stone, longer and fainter frame by frame.
void spark(const SpriteArt& a) {
    const double t = progress(a), r = std::min(a.width, a.height) / 2;
    // The fixed seed gives the same fourteen angles and speeds in each frame, so a spark keeps to
    // its own path through the animation. Another draw inside the loop would send the later sparks
    // elsewhere, though still alike in all frames.
    Dice dice(17);
    glow(a.paint, 0, 0, r * (0.6 + 0.3 * t), pal::emberBright, 0.8 * (1 - t));
    for (int i = 0; i < 14; ++i) {
        const double ang = dice.range(0, Tau), speed = dice.range(0.55, 1.0);
        // For the fastest spark with r = 100, the near end travels from 10 to 85 and the far end
        // from 55 to 110, so the last frame reaches slightly outside the sprite's radius.
        const double d0 = r * speed * (0.1 + 0.75 * t), d1 = d0 + r * (0.25 + 0.2 * (1 - t));
        // The drop grows with the square of the time, as under gravity: with r = 100 it is 5
        // halfway through and 20 at the end. Both ends drop equally, so the streak keeps its
        // slant.
        const double fall = t * t * r * 0.2;
        const Colour c = mix(Colour{255, 252, 220, 255}, pal::ember, t);
        line(a.paint, std::cos(ang) * d0, std::sin(ang) * d0 + fall, std::cos(ang) * d1, std::sin(ang) * d1 + fall,
             alpha(pal::ember, 0.5 * (1 - t)), 5 - 2 * t);
        // A second, thinner stroke over the wide ember one gives a hot core with a soft edge. The
        // wide stroke is gone in the last frame, while the core still has an opacity of 0.3.
        line(a.paint, std::cos(ang) * d0, std::sin(ang) * d0 + fall, std::cos(ang) * d1, std::sin(ang) * d1 + fall,
             alpha(c, 1 - t * 0.7), 2.4 - t);
    }
    a.paint.circle(0, 0, r * 0.16 * (1 - t), alpha(pal::cream, 1 - t));
}

// The stone enhancement: a ring of blue-violet light that opens and fades.
void enhance(const SpriteArt& a) {
    // Glow, ring and diamonds all fade with 1 - t, so the last frame is empty and the effect can
    // end without a jump.
    const double t = progress(a), r = std::min(a.width, a.height) / 2;
    glow(a.paint, 0, 0, r * (0.4 + 0.6 * t), Colour{130, 170, 255, 255}, 0.5 * (1 - t));
    a.paint.circle(0, 0, r * (0.3 + 0.65 * t), colours::none, alpha(Colour{190, 210, 255, 255}, 1 - t), 3);
    for (int i = 0; i < 6; ++i) {
        // The diamonds turn by 1.5 radians in all while they move out, and they stay inside the
        // ring: 0.25 r against 0.3 r at the start, 0.85 r against 0.95 r at the end.
        const double ang = i * Tau / 6 + t * 1.5, d = r * (0.25 + 0.6 * t);
        const double x = std::cos(ang) * d, y = std::sin(ang) * d, s = r * 0.12 * (1 - t * 0.6);
        polygonAny(a.paint, {{x - s, y}, {x, y - s}, {x + s, y}, {x, y + s}}, alpha(Colour{220, 200, 255, 255}, 1 - t));
    }
}

// The hammer's strike as the weapon is made: a flash and a ring of rays.
void strike(const SpriteArt& a) {
    const double t = progress(a), r = std::min(a.width, a.height) / 2;
    glow(a.paint, 0, 0, r * (0.6 + 0.4 * t), Colour{255, 236, 190, 255}, 0.8 * (1 - t));
    a.paint.circle(0, 0, r * (0.2 + 0.75 * t), colours::none, alpha(pal::cream, 0.9 * (1 - t)), 4 * (1 - t) + 1);
    for (int i = 0; i < 16; ++i) {
        // The turn of 0.2 is about half the step of 0.39 between rays, so none lies exactly level
        // or upright. The rays shrink from 0.25 r to nothing as they move out.
        const double ang = i * Tau / 16 + 0.2, d0 = r * (0.15 + 0.6 * t), d1 = d0 + r * 0.25 * (1 - t);
        line(a.paint, std::cos(ang) * d0, std::sin(ang) * d0, std::cos(ang) * d1, std::sin(ang) * d1,
             alpha(pal::emberBright, 1 - t), 3);
    }
}

void strikeFade(const SpriteArt& a) {
    // A still glow that ignores the frame; nothing in it fades, in spite of the name.
    const double r = std::min(a.width, a.height) / 2;
    glow(a.paint, 0, 0, r, Colour{255, 220, 170, 255}, 0.5);
}

// The smith's forearm coming in from below right, the whetstone in the fist.
void arm(const SpriteArt& a) {
    Painter& p = a.paint;
    const bool pressing = a.frame == 1;
    const double s = a.width / 110;
    Painter::Saved saved(p);
    // The shift and turn apply to all that follows, so sleeve, fist and stone move as one. The
    // guard above undoes them when the function returns.
    if (pressing) {
        p.translate(-3 * s, 5 * s);
        p.rotate(6);
    }
    const Colour skin{226, 172, 130, 255};
    // Sleeve, forearm, fist.
    polygonAny(p, {{20 * s, 75 * s}, {58 * s, 75 * s}, {48 * s, 30 * s}, {16 * s, 26 * s}}, pal::leather);
    line(p, 18 * s, 34 * s, 52 * s, 38 * s, pal::leatherDark, 3 * s);
    polygonShaded(p, {{18 * s, 30 * s}, {48 * s, 32 * s}, {22 * s, -4 * s}, {-4 * s, -10 * s}}, 1, -0.3,
                  {shade(skin, 0.75), skin, shade(skin, 1.1)}, 6);
    // The stone.
    fill(p, -34 * s, -26 * s, 56 * s, 22 * s, Colour{176, 160, 132, 255}, Colour{120, 106, 86, 255}, 5 * s);
    frame(p, -34 * s, -26 * s, 56 * s, 22 * s, Colour{80, 70, 56, 255}, 1.5, 5 * s);
    // The seed is the same for both frames, so the grain stays fixed to the stone when the arm
    // presses down. The ranges keep the specks inside the block's edges.
    Dice dice(3);
    for (int i = 0; i < 10; ++i) p.circle(-30 * s + dice.range(0, 48) * s, -22 * s + dice.range(0, 14) * s, 1 * s, alpha(pal::shadow, 0.3));
    // The fingers are painted after the stone and the forearm before it, which puts the stone
    // inside the fist.
    fill(p, -18 * s, -14 * s, 36 * s, 26 * s, skin, shade(skin, 0.8), 10 * s);
    for (int i = 0; i < 3; ++i) line(p, -12 * s + i * 10 * s, -12 * s, -12 * s + i * 10 * s, -4 * s, alpha(shade(skin, 0.6), 0.8), 1.5);
    p.circle(-18 * s, -6 * s, 6 * s, shade(skin, 0.95));
    if (pressing) {
        Dice dust(9);
        for (int i = 0; i < 6; ++i) p.circle(-40 * s + dust.range(0, 30) * s, -2 * s + dust.range(0, 10) * s, 1.5 * s, alpha(pal::emberBright, 0.9));
    }
}

// A sunk slot with a blue rim for a bar, and the blue bars in it.
void barFrame(const SpriteArt& a) {
    const double w = a.width, h = a.height;
    // A radius of half the height rounds the ends fully. The second, dark line is set in by 1.5
    // and its radius shrinks by as much, so the two stay parallel.
    fill(a.paint, -w / 2, -h / 2, w, h, Colour{20, 16, 14, 230}, Colour{40, 32, 28, 230}, h / 2);
    frame(a.paint, -w / 2, -h / 2, w, h, Colour{90, 160, 255, 255}, 1.5, h / 2);
    frame(a.paint, -w / 2 + 1.5, -h / 2 + 1.5, w - 3, h - 3, alpha(pal::shadow, 0.6), 1, h / 2 - 1.5);
}

void bar(const SpriteArt& a, Colour top, Colour bottom) {
    const double w = a.width, h = a.height;
    // The bar is painted at the sprite's full width and knows nothing of how full it is. It keeps
    // 1.5 clear of the top and bottom. The shine is 0.4 of h - 6, so h has to be above 6; at h =
    // 15 the bar is 12 high and the shine 3.6.
    fill(a.paint, -w / 2, -h / 2 + 1.5, w, h - 3, top, bottom, (h - 3) / 2);
    fill(a.paint, -w / 2 + 2, -h / 2 + 3, w - 4, (h - 6) * 0.4, alpha(pal::cream, 0.45), alpha(pal::cream, 0.05), 3);
}

// A shield with the grade's letter: dull iron at F, gold with a gem from AD up.
void badge(const SpriteArt& a) {
    Painter& p = a.paint;
    // The clamp keeps the index into the catalogue's grades within 0 to 8, so a frame out of range
    // shows the nearest grade.
    const int q = std::clamp(a.frame, 0, 8);
    const weapons::GradeLook look = weapons::gradeLook(q);
    const double s = std::min(a.width, a.height) / 96;
    const std::vector<Point> shield{{-38 * s, -40 * s}, {38 * s, -40 * s}, {38 * s, 0},        {26 * s, 26 * s},
                                    {0, 44 * s},        {-26 * s, 26 * s}, {-38 * s, 0}};
    if (q >= 4) glow(p, 0, 0, 52 * s, look.face, 0.35);
    {
        Painter::Saved saved(p);
        p.translate(2 * s, 4 * s);
        polygonAny(p, shield, alpha(pal::shadow, 0.45));
    }
    polygonAny(p, shield, look.rim);
    std::vector<Point> inner;
    // The face is the shield shrunk to 0.84 and lifted by 1, which leaves the rim visible. The
    // corner (-38, -40) becomes (-31.92, -34.6), so the rim is a little thicker at the bottom than
    // at the top.
    for (const Point& q2 : shield) inner.push_back({q2.x * 0.84, q2.y * 0.84 - 1 * s});
    polygonShaded(p, inner, 0.3, 1, {shade(look.face, 1.25), look.face, shade(look.face, 0.7)}, 10);
    outline(p, shield, shade(look.rim, 0.6), 1.5);
    const std::string letter(catalogue::grades[static_cast<std::size_t>(q)].letter);
    // Two-letter grades are set smaller to fit the 64 allowed. The first label is the shadow, 1
    // right and 2 down of the real one, and must come before it.
    const double size = (letter.size() > 1 ? 30 : 40) * s;
    label(p, letter, 1 * s, -2 * s + 2 * s, size, alpha(pal::shadow, 0.55), 64 * s, Align::Centre, "bold");
    label(p, letter, 0, -2 * s, size, q >= 4 ? Colour{90, 50, 10, 255} : pal::cream, 64 * s, Align::Centre, "bold");
    // The gem depends on the look's own colour and not on q: a gem colour with zero alpha means
    // none is set.
    if (look.gem.a > 0) {
        p.circle(0, 28 * s, 7 * s, look.rim);
        p.circle(0, 28 * s, 5.5 * s, look.gem, shade(look.gem, 1.5), 1);
        p.circle(-1.5 * s, 26.5 * s, 1.5 * s, pal::cream);
    }
    if (q == 8)
        for (int i = 0; i < 8; ++i) {
            // The rays of the top grade run from 50 to 60, while half the sprite's smaller side is
            // 48 in the same units, so they stand outside the sprite's box.
            const double ang = i * Tau / 8;
            line(p, std::cos(ang) * 50 * s, std::sin(ang) * 50 * s, std::cos(ang) * 60 * s, std::sin(ang) * 60 * s,
                 alpha(look.face, 0.8), 2.5 * s);
        }
}

// The halo round the badge while a raise waits, in the colour of the grade reached.
void gradeHalo(const SpriteArt& a, int quality) {
    const weapons::GradeLook look = weapons::gradeLook(quality);
    // Below grade 5 the face colour is mixed strongly with a pale gold; from 5 up it takes a tint
    // of the grade's gem instead.
    const Colour c = quality >= 5 ? mix(look.face, look.gem, 0.4) : mix(look.face, Colour{255, 240, 190, 255}, 0.65);
    // The phase divides by the number of frames and so never reaches 1. The last frame is one step
    // short of the first, and the loop has no doubled frame.
    const double phase = a.frames > 0 ? double(a.frame) / a.frames : 0, r = std::min(a.width, a.height) / 2;
    const double pulse = 0.6 + 0.4 * std::sin(phase * Tau);
    glow(a.paint, 0, 0, r, c, 0.45 * pulse);
    a.paint.circle(0, 0, r * 0.72, colours::none, alpha(c, 0.8 * pulse), 3);
    for (int i = 0; i < 12; ++i) {
        // Over one loop the rays turn by a twelfth of a circle, exactly the gap between two of
        // them. Each arrives where its neighbour began, so the ring seems to turn on without a
        // break.
        const double ang = i * Tau / 12 + phase * Tau / 12;
        line(a.paint, std::cos(ang) * r * 0.74, std::sin(ang) * r * 0.74, std::cos(ang) * r * 0.98,
             std::sin(ang) * r * 0.98, alpha(c, 0.8 * pulse), 3);
    }
}

void gradeFlash(const SpriteArt& a) {
    const double t = progress(a), r = std::min(a.width, a.height) / 2;
    glow(a.paint, 0, 0, r * (0.4 + 0.6 * t), pal::cream, 0.9 * (1 - t));
    a.paint.circle(0, 0, r * (0.3 + 0.65 * t), colours::none, alpha(pal::gold, 1 - t), 3);
}

// The whole weapon washed in light when its grade goes up.
void upgradeFlash(const SpriteArt& a) {
    const double t = progress(a), w = a.width, h = a.height;
    // The light rises over the first fifth and falls over the rest: t = 0.1 gives 0.5, t = 0.2
    // gives 1, t = 0.6 gives 0.5 again, and both ends are 0.
    const double fade = t < 0.2 ? t / 0.2 : 1 - (t - 0.2) / 0.8;
    {
        Painter::Saved saved(a.paint);
        // Stretching a round glow of radius w / 2 by h / w makes an oval as tall as the weapon.
        // The scope ends before the dots so that they stay round; w must not be zero.
        a.paint.scale(1, h / w);
        glow(a.paint, 0, 0, w * 0.5, Colour{255, 240, 200, 255}, 0.7 * fade);
    }
    for (int i = 0; i < 10; ++i) {
        // The dots rise from 0.45 h below the centre to 0.45 h above it, and i % 3 staggers them
        // by 0, 30 or 60 so they do not climb in a row.
        const double x = (i - 4.5) * w / 10, y = h * (0.45 - t * 0.9) + (i % 3) * 30;
        a.paint.circle(x, y, 3, alpha(pal::gold, fade));
    }
}

// The nine whetstones: sandstone, granite, diamond, each rough, medium or fine.
void stone(const SpriteArt& a) {
    Painter& p = a.paint;
    const int level = std::clamp(a.frame, 0, 8);
    // Splits the level into material and finish: level 5 gives kind 1 and fineness 2, the fine
    // granite.
    const int kind = level / 3, fineness = level % 3;
    const double w = a.width * 0.86, h = a.height * 0.56;
    // Inside this function the name hides the Look used for button states.
    struct Look {
        Colour top, bottom, fleck, fleck2;
    };
    constexpr Look looks[3] = {
        {{214, 180, 124, 255}, {164, 124, 78, 255}, {130, 96, 58, 255}, {240, 214, 170, 255}},   // sandstone
        {{156, 154, 158, 255}, {96, 94, 100, 255}, {40, 40, 44, 255}, {220, 170, 160, 255}},     // granite
        {{200, 236, 250, 255}, {96, 160, 210, 255}, {255, 255, 255, 255}, {150, 200, 240, 255}}, // diamond
    };
    const Look& l = looks[kind];
    ellipse(p, 0, h * 0.62, w * 0.55, h * 0.22, alpha(pal::shadow, 0.4));
    // A block in a wooden holder.
    fill(p, -w / 2 - 4, h * 0.12, w + 8, h * 0.42, pal::woodLight, pal::woodDark, 4);
    fill(p, -w / 2, -h / 2, w, h * 0.7, l.top, l.bottom, 5);
    fill(p, -w / 2, -h / 2, w, h * 0.16, alpha(pal::cream, 0.35), alpha(pal::cream, 0.0), 5);
    // Rougher stones show bigger grains.
    Dice dice(static_cast<std::uint32_t>(level + 1));
    // Finer stones get more but smaller grains: 18, 34 and 50 of them, at base sizes of 2.2, 1.5
    // and 0.8, scaled for a sprite 120 wide.
    const int grains = 18 + fineness * 16;
    const double grain = (2.2 - fineness * 0.7) * a.width / 120;
    for (int i = 0; i < grains; ++i)
        p.circle(-w / 2 + 4 + dice.range(0, w - 8), -h / 2 + 3 + dice.range(0, h * 0.64), grain * dice.range(0.5, 1.0),
                 alpha(dice.unit() < 0.7 ? l.fleck : l.fleck2, kind == 2 ? 0.7 : 0.55));
    // Only the diamond stones sparkle, with 3, 5 or 7 small crosses as the finish gets finer.
    if (kind == 2)
        for (int i = 0; i < 3 + fineness * 2; ++i) {
            const double x = -w / 2 + 8 + dice.range(0, w - 16), y = -h / 2 + 4 + dice.range(0, h * 0.55);
            line(p, x - 4, y, x + 4, y, pal::cream, 1);
            line(p, x, y - 4, x, y + 4, pal::cream, 1);
        }
    // Drawn after the grains, so the edge stays crisp where they touch it. The block ends at 0.2
    // h, which leaves the holder below it free for the pips at 0.33 h.
    frame(p, -w / 2, -h / 2, w, h * 0.7, shade(l.bottom, 0.6), 1.5, 5);
    // Pips for the grade of finish: one, two or three.
    for (int i = 0; i <= fineness; ++i) p.circle(-w / 2 + 10 + i * 10, h * 0.33, 3, pal::gold, pal::goldDeep, 1);
}

void dailyGlow(const SpriteArt& a) {
    // The same seamless phase as in gradeHalo. The pulse swings between 0.2 and 1, so the glow
    // never goes out entirely; with a single frame it stays at 0.6.
    const double phase = a.frames > 0 ? double(a.frame) / a.frames : 0, r = std::min(a.width, a.height) / 2;
    const double pulse = 0.6 + 0.4 * std::sin(phase * Tau);
    glow(a.paint, 0, 0, r, Colour{110, 170, 255, 255}, 0.55 * pulse);
    a.paint.circle(0, 0, r * 0.8, colours::none, alpha(Colour{170, 210, 255, 255}, 0.35 * pulse), 2);
}

// No label where the game writes its own.
constexpr LabelledPlaque ForgeButtons[] = {
    {"newWeaponButton", "", "anvil-impact", styles::ember},
    {"confirmButton", "Confirm", "check-mark", styles::leaf},
    {"docksConfirmButton", "Confirm", "check-mark", styles::leaf},
    {"bonusQuickButton", "Bonus", "sparkles", styles::gem},
    {"bonusToSmith", "To Anvil", "anvil", styles::ember},
};

void forgeButton(const SpriteArt& a, const LabelledPlaque& b) {
    const Look look = lookOf(a.frame);
    const double w = a.width, h = a.height;
    const Face face = plaque(a.paint, w, h, look, b.style);
    const double cy = face.cy, faceH = face.height;
    const Colour ink = onPlaque(pal::cream, look);
    // An empty label, which must not be null, selects the first of three layouts. The other two
    // write the word themselves.
    if (!*b.label) {
        // The game writes the label in the middle; small icons stand at both ends.
        const double s = std::min(faceH * 0.34, 22.0);
        icon(a.paint, b.icon, -w / 2 + 7 + s / 2, cy, s, ink, 0.35);
        icon(a.paint, b.icon, w / 2 - 7 - s / 2, cy, s, ink, 0.35);
        return;
    }
    // The test uses the sprite's size, not the face's, so a change of look cannot switch the
    // layout.
    if (h > 80 || w < 130) {
        // Tall and narrow: the icon above the word.
        icon(a.paint, b.icon, 0, cy - faceH * 0.14, faceH * 0.46, ink, 0.35);
        embossed(a.paint, b.label, 0, cy + faceH * 0.3, std::min(18.0, faceH * 0.22), ink, w - 14);
        return;
    }
    const double size = std::min(24.0, faceH * 0.38);
    iconAndLabel(a.paint, b.icon, b.label, cy, size, size * 1.2, w - 28, ink, ink);
}

// A padlock in iron and brass, for a locked choice.
void lockMark(const SpriteArt& a) {
    Painter& p = a.paint;
    const double s = a.width / 40;
    p.circle(0, 6 * s, 18 * s, alpha(pal::shadow, 0.35));
    // The shackle reaches down to 6 while the body starts at -4, so the body, painted afterwards,
    // hides its lower end and the two look joined.
    frame(p, -10 * s, -20 * s, 20 * s, 26 * s, pal::ironLight, 4.5 * s, 10 * s);
    fill(p, -15 * s, -4 * s, 30 * s, 26 * s, pal::gold, pal::goldDeep, 4 * s);
    frame(p, -15 * s, -4 * s, 30 * s, 26 * s, Colour{110, 70, 14, 255}, 1.5 * s, 4 * s);
    p.circle(0, 6 * s, 3.5 * s, Colour{60, 36, 10, 255});
    fill(p, -1.5 * s, 7 * s, 3 * s, 8 * s, Colour{60, 36, 10, 255});
}

}  // namespace

void addForgeArt(ArtRegistry& art) {
    art.add("anvil", anvil);
    // Keep::Live goes to exactly the effects that play once by progress; the looping glows and the
    // still pictures are added without it.
    art.add("spark", spark, Keep::Live);
    art.add("enhanceAnimation", enhance, Keep::Live);
    art.add("strike", strike, Keep::Live);
    art.add("strikeFade", strikeFade);
    art.add("arm", arm);
    art.add("sharpBarFrame", barFrame);
    art.add("bonusBarFrame", barFrame);
    art.add("sharpBar", [](const SpriteArt& a) { bar(a, Colour{140, 200, 255, 255}, Colour{50, 120, 230, 255}); });
    art.add("bonusBar", [](const SpriteArt& a) { bar(a, Colour{160, 196, 255, 255}, Colour{60, 100, 220, 255}); });
    art.add("gradeBadge", badge);
    for (const GradeInfo& g : catalogue::grades) {
        // q is copied into the lambda because it ends with each turn of the loop. The registered
        // name is built from the catalogue's letter, so renaming a grade there renames its glow
        // too.
        const int q = g.quality;
        art.add("gradeGlow_" + std::string(g.letter), [q](const SpriteArt& a) { gradeHalo(a, q); });
    }
    art.add("gradeFlash", gradeFlash, Keep::Live);
    art.add("upgradeFlash", upgradeFlash, Keep::Live);
    art.add("stone", stone);
    art.add("dailyGlow", dailyGlow);
    for (const LabelledPlaque& b : ForgeButtons) art.add(b.name, [&b](const SpriteArt& a) { forgeButton(a, b); });
    art.add("lockMark", lockMark);
}

}  // namespace ew::app
