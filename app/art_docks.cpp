// The docks: the tabs, the gem seller's offers and the importer's two
// enhancements, each a dark board the game writes its words on.
#include <algorithm>
#include <cmath>

#include "app/art_kit.h"

namespace ew::app {

namespace {

using namespace kit;

// Shared by all the pictures with gems in this file, so a change of shade here shows on both the
// gem offers and the whetstone crate.
constexpr Colour gemCyan{90, 220, 236, 255}, gemRose{226, 96, 176, 255}, gemViolet{150, 110, 240, 255};

// A cut gem: a crown over a pointed pavilion, with a glint.
void gem(Painter& p, double cx, double cy, double s, Colour c) {
    // s is half the width. The stone reaches 0.7 s above cy but a full s below, so it hangs low:
    // with s = 20 at the origin it spans y -14 to 20. The glow goes first to stay behind the
    // facets.
    glow(p, cx, cy, s * 1.3, c, 0.35);
    polygonAny(p, {{cx - s, cy - s * 0.2}, {cx - s * 0.55, cy - s * 0.7}, {cx + s * 0.55, cy - s * 0.7},
                   {cx + s, cy - s * 0.2}},
               shade(c, 1.25));
    polygonAny(p, {{cx - s, cy - s * 0.2}, {cx + s, cy - s * 0.2}, {cx, cy + s}}, c);
    polygonAny(p, {{cx - s * 0.35, cy - s * 0.2}, {cx + s * 0.35, cy - s * 0.2}, {cx, cy + s}}, shade(c, 0.8));
    line(p, cx - s * 0.5, cy - s * 0.58, cx - s * 0.15, cy - s * 0.32, alpha(pal::cream, 0.9), 1.4);
}

void coin(Painter& p, double cx, double cy, double r) {
    p.circle(cx, cy + 2, r, alpha(pal::shadow, 0.4));
    p.circle(cx, cy, r, pal::gold, pal::goldDeep, 2);
    p.circle(cx, cy, r * 0.6, colours::none, alpha(pal::goldDeep, 0.8), 1.5);
}

// A card for an offer: frame 1 (selected) lights its rim in gold.
void card(Painter& p, double w, double h, bool lit, bool dim) {
    // The order matters: the gold light falls on the dark panel, the niche then covers its share
    // of it, and the veil of a dim card comes last, over everything. What callers add afterwards
    // is not veiled.
    const double x = -w / 2, y = -h / 2;
    softShadow(p, x + 3, y + 6, w - 6, h - 6, 14, 14, 0.6);
    woodPanel(p, x, y, w, h, 14);
    fill(p, x + 8, y + 8, w - 16, h - 16, Colour{34, 26, 22, 235}, Colour{22, 17, 15, 235}, 10);
    frame(p, x + 8, y + 8, w - 16, h - 16, alpha(pal::goldDeep, 0.5), 1.2, 10);
    if (lit) {
        glow(p, 0, 0, w * 0.45, pal::gold, 0.18);
        frame(p, x + 2, y + 2, w - 4, h - 4, pal::gold, 3.5, 13);
    }
    // The picture's niche on the left.
    fill(p, x + 16, y + 16, 96, h - 32, Colour{54, 44, 40, 255}, Colour{30, 24, 22, 255}, 8);
    if (dim) fill(p, x, y, w, h, alpha(pal::shadow, 0.45), colours::none, 14);
}

// The middle of the niche painted by card: 16 from the left edge plus half its width of 96. Both
// places have to change together.
double nicheX(double w) { return -w / 2 + 64; }

void goldOffer(const SpriteArt& a) {
    Painter& p = a.paint;
    card(p, a.width, a.height, a.frame == 1, false);
    const double cx = nicheX(a.width);
    // The coins go before the gem, which overlaps them and so stands in front.
    coin(p, cx - 18, 22, 13);
    coin(p, cx - 6, 14, 13);
    gem(p, cx + 10, -10, 22, gemCyan);
}

void pack(const SpriteArt& a, bool big) {
    Painter& p = a.paint;
    card(p, a.width, a.height, a.frame == 1, false);
    const double cx = nicheX(a.width);
    if (big) {
        // A small chest spilling gems.
        fill(p, cx - 34, 4, 68, 34, pal::woodLight, pal::woodDark, 4);
        fill(p, cx - 34, 14, 68, 5, pal::goldDeep);
        const Colour cs[] = {gemCyan, gemRose, gemViolet, gemCyan, gemRose};
        // The gems are 22 wide but only 13 apart, so they form a heap. The lower ones, at y -6,
        // reach down to 5 and just cross the chest's rim at 4.
        for (int i = 0; i < 5; ++i) gem(p, cx - 26 + i * 13, -6 - (i % 2) * 10, 11, cs[i]);
        gem(p, cx, -26, 13, gemViolet);
    } else {
        gem(p, cx - 18, 10, 14, gemRose);
        gem(p, cx + 16, 12, 14, gemCyan);
        gem(p, cx, -14, 16, gemViolet);
    }
}

// The importer's crate of whetstones, with a gem or a sun for the daily one.
void enhancement(const SpriteArt& a, bool daily) {
    Painter& p = a.paint;
    // Frame 1 means two different things: the daily enhancement is waiting and goes dim, the
    // bought one is pressed and sinks by 2.
    const bool waiting = daily && a.frame == 1;
    const bool pressed = !daily && a.frame == 1;
    Painter::Saved saved(p);
    if (pressed) p.translate(0, 2);
    card(p, a.width, a.height, false, waiting);
    const double cx = nicheX(a.width);
    Painter::Saved inNiche(p);
    // The card's veil was painted before the niche's contents and cannot dim them, so they are
    // faded by their own opacity.
    if (waiting) p.multiplyOpacity(0.55);
    fill(p, cx - 36, 6, 72, 40, pal::woodLight, pal::woodDark, 4);
    line(p, cx - 36, 26, cx + 36, 26, pal::woodDark, 2);
    for (int i = 0; i < 2; ++i)
        fill(p, cx - 30 + i * 32, -10, 28, 16, Colour{200, 170, 120, 255}, Colour{150, 116, 74, 255}, 3);
    if (daily) {
        p.circle(cx, -42, 16, pal::emberBright, pal::ember, 2);
        for (int i = 0; i < 8; ++i) {
            // Eight rays, an eighth of a turn apart, run from 20 to 27 from the centre and leave a
            // gap round the disc of radius 16.
            const double ang = i * 3.14159265 / 4;
            line(p, cx + 20 * std::cos(ang), -42 + 20 * std::sin(ang), cx + 27 * std::cos(ang),
                 -42 + 27 * std::sin(ang), pal::emberBright, 2.5);
        }
    } else {
        gem(p, cx, -40, 17, gemCyan);
    }
    icon(p, "sparkles", cx + 30, -18, 22, pal::cream, 0.2);
}

// The strip under the tabs: the side of the screen shown is lit.
void tabStrip(const SpriteArt& a) {
    Painter& p = a.paint;
    const double w = a.width, h = a.height;
    fill(p, -w / 2, -h / 2, w, h, Colour{44, 30, 22, 235}, Colour{26, 18, 14, 235});
    fill(p, -w / 2, h / 2 - 6, w, 6, pal::woodDark);
    // The centre of the lit half. On a strip 480 wide, frame 0 gives -120 and a gold bar from -234
    // to -6; any other frame gives the mirror image, 6 to 234.
    const double lit = a.frame == 0 ? -w / 4 : w / 4;
    fill(p, lit - w / 4 + 6, h / 2 - 6, w / 2 - 12, 5, pal::gold, pal::goldDeep, 2);
}

void tab(const SpriteArt& a, const char* label, const char* iconName) {
    // The frame tells whose screen is shown, not whether the tab is pressed, so the plaque always
    // takes the normal look.
    const bool own = a.frame == 0;
    const Face face = plaque(a.paint, a.width, a.height, Look::Normal, own ? styles::gem : styles::wood);
    // The other tab is plain wood, a way across; the screen's own is lit blue.
    iconAndLabel(a.paint, iconName, label, face.cy, 22, 26, a.width - 24, pal::cream, pal::cream);
}

void alertMark(const SpriteArt& a) {
    Painter& p = a.paint;
    // The 2 kept back leaves room for the shadow, which is 2 lower. The stroke ends at 0.15 r and
    // the dot starts at 0.45 r - 3, so they stay apart only while r is above 10, a sprite wider
    // than 24.
    const double r = a.width / 2 - 2;
    p.circle(0, 2, r, alpha(pal::shadow, 0.45));
    p.circle(0, 0, r, Colour{226, 50, 40, 255}, pal::cream, 2);
    fill(p, -2.5, -r * 0.55, 5, r * 0.7, pal::cream, colours::none, 2);
    p.circle(0, r * 0.45, 3, pal::cream);
}

}  // namespace

void addDocksArt(ArtRegistry& art) {
    art.add("tabsDocks", tabStrip);
    art.add("gemSellerButton", [](const SpriteArt& a) { tab(a, "Gem Seller", "cut-diamond"); });
    art.add("importerButton", [](const SpriteArt& a) { tab(a, "Importer", "anchor"); });
    art.add("gemBuyButtonGold", goldOffer);
    art.add("gemBuyButton1", [](const SpriteArt& a) { pack(a, false); });
    art.add("gemBuyButton2", [](const SpriteArt& a) { pack(a, true); });
    art.add("stoneEnhanceBuy", [](const SpriteArt& a) { enhancement(a, false); });
    art.add("stoneEnhanceDaily", [](const SpriteArt& a) { enhancement(a, true); });
    art.add("alertMark", alertMark);
}

}  // namespace ew::app
