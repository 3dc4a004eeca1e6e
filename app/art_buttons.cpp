// Navigation signs, the back button and the buttons of the message boxes.
#include <algorithm>

#include "app/art_kit.h"

namespace ew::app {

namespace {

using namespace kit;

struct Sign {
    const char* name;
    const char* label;
    const char* icon;
    PlaqueStyle style;
};

constexpr Sign Signs[] = {
    {"townButton", "Town", "village", styles::wood},
    {"merchantDistrictButton", "Merchant District", "shop", styles::wood},
    {"marketButton", "Market", "scales", styles::wood},
    {"blacksmithButton", "Blacksmith", "blacksmith", styles::wood},
    {"workshopButton", "Workshop", "toolbox", styles::wood},
    {"smithButton", "Anvil", "anvil", styles::wood},
    {"minesButton", "Mines", "mining", styles::iron},
    {"shopButton", "Shop", "shop", styles::wood},
    {"docksButton", "Docks", "anchor", styles::gem},
    {"furnaceButton", "Furnace", "furnace", styles::ember},
};

// A hanging sign: an iron medallion with the place's icon, and its name.
void sign(const SpriteArt& a, const Sign& s) {
    const Look look = lookOf(a.frame);
    const double w = a.width, h = a.height;
    const double drop = plaque(a.paint, w, h, look, s.style);
    const double faceH = h - std::clamp(h * 0.09, 3.0, 6.0);
    const double cy = -h / 2 + drop + faceH / 2;
    const double r = faceH * 0.36;
    const double mx = -w / 2 + 10 + r;
    a.paint.circle(mx, cy + 1.5, r + 1, alpha(pal::shadow, 0.4));
    a.paint.circle(mx, cy, r, onPlaque(Colour{46, 40, 38, 255}, look), onPlaque(pal::goldDeep, look), 2);
    icon(a.paint, s.icon, mx, cy, r * 1.45, onPlaque(pal::emberBright, look), 0.3);
    const double textLeft = mx + r + 8, textRight = w / 2 - 12;
    embossed(a.paint, s.label, (textLeft + textRight) / 2, cy, std::min(26.0, faceH * 0.36),
             onPlaque(s.style.text, look), textRight - textLeft);
    rivet(a.paint, w / 2 - 9, -h / 2 + drop + 9, 2.5);
    rivet(a.paint, w / 2 - 9, -h / 2 + drop + faceH - 9, 2.5);
    if (look == Look::Disabled) padlock(a.paint, mx, cy, r * 1.2);
}

// A left arrow over "Back".
void back(const SpriteArt& a) {
    const Look look = lookOf(a.frame);
    const double w = a.width, h = a.height;
    const double drop = plaque(a.paint, w, h, look, styles::iron);
    const double faceH = h - std::clamp(h * 0.09, 3.0, 6.0);
    const double cy = -h / 2 + drop + faceH * 0.4;
    const double s = std::min(w, faceH) * 0.3;
    const Colour c = onPlaque(pal::cream, look);
    std::vector<Point> arrow{{-s * 1.1, cy},        {-s * 0.1, cy - s * 0.8}, {-s * 0.1, cy - s * 0.32},
                             {s * 1.1, cy - s * 0.32}, {s * 1.1, cy + s * 0.32}, {-s * 0.1, cy + s * 0.32},
                             {-s * 0.1, cy + s * 0.8}};
    Painter::Saved saved(a.paint);
    {
        Painter::Saved shifted(a.paint);
        a.paint.translate(0.5, 1.5);
        polygonAny(a.paint, arrow, alpha(pal::shadow, 0.45));
    }
    polygonAny(a.paint, arrow, c);
    embossed(a.paint, "Back", 0, -h / 2 + drop + faceH * 0.8, std::min(16.0, faceH * 0.24), c, w - 12);
}

struct BoxButton {
    const char* name;
    const char* label;
    const char* icon;
    PlaqueStyle style;
};

constexpr BoxButton BoxButtons[] = {
    {"okButton", "OK", "check-mark", styles::leaf},
    {"okInfoButton", "OK", "check-mark", styles::leaf},
    {"cancelButton", "Cancel", "cancel", styles::iron},
    {"gemOkButton", "OK", "cut-diamond", styles::gem},
    {"nextButton", "Next", "play-button", styles::ember},
};

void boxButton(const SpriteArt& a, const BoxButton& b) {
    const Look look = lookOf(a.frame);
    const double w = a.width, h = a.height;
    const double drop = plaque(a.paint, w, h, look, b.style);
    const double faceH = h - std::clamp(h * 0.09, 3.0, 6.0);
    const double cy = -h / 2 + drop + faceH / 2;
    const double size = std::min(24.0, faceH * 0.42);
    const double iconSize = size * 1.05;
    const double textW = textWidth(b.label, size);
    const double total = iconSize + 8 + textW;
    const double left = -std::min(total, w - 16) / 2;
    icon(a.paint, b.icon, left + iconSize / 2, cy, iconSize, onPlaque(pal::cream, look), 0.35);
    embossed(a.paint, b.label, left + iconSize + 8 + textW / 2, cy, size, onPlaque(b.style.text, look),
             w - 24 - iconSize);
}

}  // namespace

void addButtonArt(ArtRegistry& art) {
    for (const Sign& s : Signs) art.add(s.name, [&s](const SpriteArt& a) { sign(a, s); });
    art.add("backButton", back);
    for (const BoxButton& b : BoxButtons) art.add(b.name, [&b](const SpriteArt& a) { boxButton(a, b); });
}

}  // namespace ew::app
