// The trade's pictures: the customers of the five markets, the reset button
// and the notice of the empty square.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/art_kit.h"

namespace ew::app {

namespace {

using namespace kit;

// How the people of a market dress: from farmers on the green to the duke's nobles.
struct Folk {
    const char* screen;
    Colour coat, trim, card;  // the card is the wall behind them
    enum Hat { Straw, Cap, Hood, Helmet, Coronet } hat;
};

constexpr Folk Markets[] = {
    {"ruralCommons", {120, 96, 60, 255}, {176, 150, 96, 255}, {150, 186, 120, 255}, Folk::Straw},
    {"citySquare", {52, 92, 150, 255}, {214, 200, 170, 255}, {186, 176, 160, 255}, Folk::Cap},
    {"huntersGuild", {70, 104, 52, 255}, {120, 84, 50, 255}, {120, 90, 60, 255}, Folk::Hood},
    {"militiaBarracks", {150, 40, 40, 255}, {200, 204, 212, 255}, {150, 144, 134, 255}, Folk::Helmet},
    {"dukesCourt", {96, 44, 120, 255}, {250, 208, 86, 255}, {120, 60, 60, 255}, Folk::Coronet},
};

// Four faces per market, one per slot.
constexpr Colour Skins[] = {{236, 192, 150, 255}, {196, 140, 100, 255}, {150, 100, 70, 255}, {226, 176, 136, 255}};
constexpr Colour Hairs[] = {{70, 44, 24, 255}, {30, 24, 20, 255}, {180, 120, 50, 255}, {150, 150, 150, 255}};

// The card's regions, from its centre: the person above, the wish lines below.
constexpr double PanelTop = 20;

void bust(Painter& p, const Folk& f, int slot, double top, double width) {
    const Colour skin = Skins[slot % 4], hair = Hairs[(slot + f.hat) % 4];
    const double s = width / 140, cy = top + 78 * s;
    // Shoulders.
    polygonShaded(p, {{-50 * s, cy + 92 * s}, {-44 * s, cy + 50 * s}, {-20 * s, cy + 36 * s}, {20 * s, cy + 36 * s},
                      {44 * s, cy + 50 * s}, {50 * s, cy + 92 * s}},
                  0, 1, {shade(f.coat, 1.2), shade(f.coat, 0.7)}, 8);
    polygonAny(p, {{-12 * s, cy + 36 * s}, {12 * s, cy + 36 * s}, {0, cy + 60 * s}}, f.trim);
    // Neck, head, ears.
    fill(p, -9 * s, cy + 14 * s, 18 * s, 24 * s, shade(skin, 0.85));
    fill(p, -24 * s, cy - 30 * s, 48 * s, 56 * s, skin, shade(skin, 0.9), 23 * s);
    p.circle(-25 * s, cy - 2 * s, 5.5 * s, shade(skin, 0.9));
    p.circle(25 * s, cy - 2 * s, 5.5 * s, shade(skin, 0.9));
    // Hair under the hat.
    fill(p, -25 * s, cy - 34 * s, 50 * s, 18 * s, hair, shade(hair, 0.8), 9 * s);
    if (slot % 2 == 1) {  // long hair falling to the shoulders
        fill(p, -28 * s, cy - 24 * s, 10 * s, 48 * s, hair, shade(hair, 0.8), 5 * s);
        fill(p, 18 * s, cy - 24 * s, 10 * s, 48 * s, hair, shade(hair, 0.8), 5 * s);
    }
    // Eyes, brows, nose and a mouth.
    for (double ex : {-9.0, 9.0}) {
        p.circle(ex * s, cy - 4 * s, 3 * s, Colour{40, 28, 20, 255});
        p.circle((ex + 1) * s, cy - 5 * s, 1 * s, pal::cream);
        line(p, (ex - 5) * s, cy - 11 * s, (ex + 5) * s, cy - 12 * s, hair, 2.4 * s);
    }
    polygonAny(p, {{0, cy - 2 * s}, {4 * s, cy + 7 * s}, {-3 * s, cy + 7 * s}}, shade(skin, 0.8));
    line(p, -6 * s, cy + 14 * s, 0, cy + 16 * s, Colour{140, 70, 60, 255}, 2 * s);
    line(p, 0, cy + 16 * s, 6 * s, cy + 14 * s, Colour{140, 70, 60, 255}, 2 * s);
    if (slot == 2) {  // a beard
        polygonAny(p, {{-20 * s, cy + 8 * s}, {20 * s, cy + 8 * s}, {12 * s, cy + 30 * s}, {0, cy + 34 * s},
                       {-12 * s, cy + 30 * s}},
                   hair);
    }
    switch (f.hat) {
        case Folk::Straw:
            ellipse(p, 0, cy - 30 * s, 44 * s, 10 * s, Colour{226, 196, 110, 255}, Colour{170, 140, 70, 255}, 1.5 * s);
            fill(p, -22 * s, cy - 52 * s, 44 * s, 24 * s, Colour{236, 206, 120, 255}, Colour{200, 170, 90, 255}, 10 * s);
            fill(p, -22 * s, cy - 36 * s, 44 * s, 5 * s, Colour{150, 60, 40, 255});
            break;
        case Folk::Cap:
            fill(p, -26 * s, cy - 48 * s, 52 * s, 20 * s, f.coat, shade(f.coat, 0.7), 10 * s);
            fill(p, 0, cy - 32 * s, 34 * s, 6 * s, shade(f.coat, 0.6), colours::none, 3 * s);
            break;
        case Folk::Hood:
            polygonShaded(p, {{-34 * s, cy + 30 * s}, {-30 * s, cy - 30 * s}, {0, cy - 56 * s}, {30 * s, cy - 30 * s},
                              {34 * s, cy + 30 * s}, {24 * s, cy + 30 * s}, {22 * s, cy - 20 * s}, {0, cy - 36 * s},
                              {-22 * s, cy - 20 * s}, {-24 * s, cy + 30 * s}},
                          0, 1, {shade(f.coat, 1.2), shade(f.coat, 0.8)}, 8);
            break;
        case Folk::Helmet:
            fill(p, -27 * s, cy - 50 * s, 54 * s, 28 * s, pal::ironLight, pal::iron, 14 * s);
            fill(p, -30 * s, cy - 26 * s, 60 * s, 6 * s, pal::ironLight, pal::ironDark, 3 * s);
            fill(p, -3 * s, cy - 26 * s, 6 * s, 22 * s, pal::iron);
            rivet(p, 0, cy - 44 * s, 2.4 * s);
            break;
        case Folk::Coronet:
            fill(p, -24 * s, cy - 40 * s, 48 * s, 10 * s, pal::gold, pal::goldDeep, 2 * s);
            for (int i = 0; i < 5; ++i) {
                const double x = -20 * s + i * 10 * s;
                polygonAny(p, {{x - 4 * s, cy - 39 * s}, {x, cy - 52 * s}, {x + 4 * s, cy - 39 * s}}, pal::gold);
            }
            p.circle(0, cy - 35 * s, 2.6 * s, Colour{200, 40, 60, 255});
            break;
    }
}

// A customer: the person against the market's wall, a parchment slip below
// for the wishes and a dark band for the price. Frame 1 is pressed; frame 2
// is only the veil that dims a customer drawn over it.
void customer(const SpriteArt& a, const Folk& f, int slot) {
    Painter& p = a.paint;
    const double w = a.width, h = a.height, x = -w / 2, y = -h / 2, r = 16;
    if (a.frame == 2) {
        fill(p, x + 2, y + 2, w - 4, h - 4, alpha(Colour{16, 14, 20, 255}, 0.62), colours::none, r);
        return;
    }
    const bool pressed = a.frame == 1;
    Painter::Saved saved(p);
    if (pressed) p.translate(0, 3);
    else softShadow(p, x + 4, y + 6, w - 8, h - 6, r, 12, 0.6);
    fill(p, x, y, w, h, pal::woodLight, pal::wood, r);
    fill(p, x + 6, y + 6, w - 12, PanelTop - y - 6, shade(f.card, 1.1), shade(f.card, 0.75), r - 6);
    glow(p, 0, y + 70, w * 0.45, pal::cream, 0.2);
    {
        Painter::Saved clip(p);
        bust(p, f, slot, y + 8, w * 0.95);
    }
    // The slip for the three wishes, then the price band.
    parchment(p, x + 10, PanelTop, w - 20, 86, 6);
    fill(p, x + 10, PanelTop + 90, w - 20, 34, Colour{46, 30, 20, 255}, Colour{30, 20, 14, 255}, 8);
    frame(p, x + 10, PanelTop + 90, w - 20, 34, alpha(pal::gold, 0.55), 1.5, 8);
    frame(p, x, y, w, h, pal::woodDark, 3, r);
    frame(p, x + 3, y + 3, w - 6, h - 6, alpha(pal::cream, pressed ? 0.5 : 0.22), pressed ? 2 : 1, r - 3);
}

// The reset button: wood when a paid renewal is on offer, green and glowing
// when a free one is ready, greyed when pressed or out of reach.
void resetButton(const SpriteArt& a) {
    const bool ready = a.frame == 1, dim = a.frame == 2;
    const Look look = dim ? Look::Disabled : Look::Normal;
    Painter& p = a.paint;
    if (ready) glow(p, 0, 0, a.width * 0.6, Colour{160, 240, 120, 255}, 0.35);
    const Face face = plaque(p, a.width, a.height, look, ready ? styles::leaf : styles::wood);
    const double size = std::min(22.0, face.height * 0.4);
    iconAndLabel(p, "sparkles", ready ? "Free Reset" : "Reset Clients", face.cy, size, size * 1.1, a.width - 16,
                 onPlaque(pal::cream, look), onPlaque(pal::cream, look));
}

// The empty square's notice: a parchment sheet nailed to a board, for black ink.
void notice(const SpriteArt& a) {
    Painter& p = a.paint;
    const double w = a.width, h = a.height, x = -w / 2, y = -h / 2;
    softShadow(p, x + 4, y + 8, w - 8, h - 8, 14, 20, 0.7);
    woodPanel(p, x, y, w, h, 14);
    parchment(p, x + 16, y + 16, w - 32, h - 32, 8);
    for (double nx : {x + 26, -x - 26})
        for (double ny : {y + 26, -y - 26}) rivet(p, nx, ny, 4, Colour{150, 120, 80, 255});
    line(p, x + 60, y + 96, -x - 60, y + 96, alpha(pal::ink, 0.35), 2);
}

// The medal on its ribbon: bronze before the first revival, gold with a star after.
void medalPicture(const SpriteArt& a) {
    Painter& p = a.paint;
    const double s = std::min(a.width / 80, a.height / 96);
    const bool revived = a.frame == 1;
    const Colour face = revived ? pal::gold : Colour{206, 132, 74, 255};
    const Colour deep = revived ? pal::goldDeep : Colour{130, 74, 36, 255};
    // The ribbon, two tails behind the medal.
    polygonAny(p, {{-26 * s, -48 * s}, {-6 * s, -48 * s}, {6 * s, -14 * s}, {-14 * s, -14 * s}}, Colour{40, 70, 150, 255});
    polygonAny(p, {{26 * s, -48 * s}, {6 * s, -48 * s}, {-6 * s, -14 * s}, {14 * s, -14 * s}}, Colour{170, 40, 50, 255});
    p.circle(0, 3 * s, 30 * s, alpha(pal::shadow, 0.35));
    p.circle(0, 0, 30 * s, deep);
    p.circle(0, 0, 26 * s, face, shade(face, 1.2), 2 * s);
    p.circle(0, 0, 19 * s, colours::none, alpha(deep, 0.8), 2 * s);
    if (revived) {
        // Dark enamel in the middle, where the count of revivals is written.
        p.circle(0, 0, 17 * s, Colour{28, 40, 86, 255}, alpha(pal::cream, 0.5), 1.5 * s);
        for (int i = 0; i < 8; ++i) {
            const double t = i * 3.14159265 / 4;
            p.circle(22.5 * s * std::cos(t), 22.5 * s * std::sin(t), 1.8 * s, Colour{255, 244, 190, 255});
        }
    } else {
        icon(p, "anvil", 0, 1 * s, 26 * s, deep, 0.2);
    }
    p.circle(-10 * s, -12 * s, 4 * s, alpha(pal::cream, 0.55));
}

// Rays turning behind the medal once everything is unlocked.
void medalGlowPicture(const SpriteArt& a) {
    Painter& p = a.paint;
    const double r = std::min(a.width, a.height) / 2;
    glow(p, 0, 0, r * 0.9, pal::emberBright, 0.45);
    const double turn = 3.14159265 * 2 / 12 * (double(a.frame) / a.frames);
    for (int i = 0; i < 12; ++i) {
        const double t = turn + i * 3.14159265 * 2 / 12, w = 0.09;
        polygonAny(p, {{0, 0}, {r * std::cos(t - w), r * std::sin(t - w)}, {r * std::cos(t + w), r * std::sin(t + w)}},
                   alpha(pal::gold, 0.35));
    }
}

}  // namespace

void addMarketArt(ArtRegistry& art) {
    art.add("medal", medalPicture);
    art.add("medalGlow", medalGlowPicture);
    for (const Folk& f : Markets)
        for (int slot = 1; slot <= 4; ++slot)
            art.add("client_" + std::string(f.screen) + "_" + std::to_string(slot),
                    [&f, slot](const SpriteArt& a) { customer(a, f, slot - 1); });
    art.add("resetClientsButton", resetButton);
    art.add("emptyMarketNotice", notice);
}

}  // namespace ew::app
