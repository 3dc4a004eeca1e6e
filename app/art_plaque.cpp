/*
 * Paints the plate that buttons and signs share, and the small parts laid on it. A picture's frame
 * number becomes a Look, plaque() paints the plate for that Look and returns where its face ended
 * up, and callers place words and icons by that face so that they move with it. Nothing is kept
 * between calls, so the plate must be painted before whatever goes on top.
 */
#include <algorithm>

#include "app/art_kit.h"

namespace ew::app::kit {

// Any other number, negative ones included, falls back to the normal look.
Look lookOf(int frame) {
    switch (frame) {
        case 1: return Look::Pressed;
        case 2: return Look::Disabled;
        case 3: return Look::Maxed;
        default: return Look::Normal;
    }
}

// Colours pass through unchanged unless the look is Disabled, so callers can wrap each colour
// without testing the look first.
Colour onPlaque(Colour c, Look look) { return look == Look::Disabled ? shade(grey(c, 0.85), 0.8) : c; }

// The height is split into a face and a lip below it. With h = 60 the lip is 5.4 and the face
// 54.6; pressing moves the face down 4.32, leaving 1.08 of lip in view, and its centre goes from
// -2.7 to 1.62.
Face plaque(Painter& p, double w, double h, Look look, const PlaqueStyle& s) {
    const bool pressed = look == Look::Pressed;
    const double lip = std::clamp(h * 0.09, 3.0, 6.0);  // the darker edge under the face
    const double faceH = h - lip;
    const double drop = pressed ? lip * 0.8 : 0;
    const double radius = std::min(faceH * 0.3, 16.0);
    const double x = -w / 2, y = -h / 2;
    Colour top = s.top, bottom = s.bottom, rim = s.rim;
    // The style's text colour is not touched here, so callers grey their own words with
    // onPlaque().
    if (look == Look::Disabled) {
        top = onPlaque(top, look);
        bottom = onPlaque(bottom, look);
        rim = onPlaque(rim, look);
    }
    if (pressed) {
        top = shade(top, 0.84);
        bottom = shade(bottom, 0.84);
    }

    softShadow(p, x + 2, y + lip + (pressed ? 0 : 2), w - 4, faceH, radius, pressed ? 4 : 9, pressed ? 0.35 : 0.5);
    // The dark edge is painted first and the face covers all of it but the lip.
    fill(p, x, y + lip, w, faceH, shade(bottom, 0.55), shade(rim, 0.9), radius);
    fill(p, x, y + drop, w, faceH, top, bottom, radius);
    if (s.grain) {
        // The seed comes from the size alone, so the grain keeps its pattern when the look
        // changes.
        Dice dice(static_cast<std::uint32_t>(w * 3 + h));
        for (int i = 1; i <= 4; ++i) {
            const double gy = y + drop + faceH * i / 5.0 + dice.range(-3, 3);
            const double x0 = x + radius * 0.6 + dice.range(0, w * 0.2), x1 = x + w - radius * 0.6 - dice.range(0, w * 0.2);
            line(p, x0, gy, x1, gy + dice.range(-2, 2), alpha(shade(bottom, 0.6), 0.35), 1.2);
        }
    }
    // Bevel: light along the top inside, dark along the bottom inside.
    frame(p, x + 1.5, y + drop + 1.5, w - 3, faceH - 3, alpha(pal::cream, pressed ? 0.1 : 0.28), 1.5,
          std::max(radius - 1.5, 0.0));
    // A raised face gets a sheen on its upper part, a pressed one a shadow there. The inner radii
    // shrink with the inset and stop at 0 on small plates.
    if (!pressed)
        fill(p, x + 5, y + drop + 3, w - 10, faceH * 0.42, alpha(pal::cream, 0.22), alpha(pal::cream, 0.01),
             std::max(radius - 4, 0.0));
    else
        fill(p, x + 3, y + drop + 2, w - 6, faceH * 0.3, alpha(pal::shadow, 0.25), alpha(pal::shadow, 0.0),
             std::max(radius - 3, 0.0));
    if (look == Look::Maxed) {
        frame(p, x, y + drop, w, faceH, pal::goldDeep, 4, radius);
        frame(p, x + 1, y + drop + 1, w - 2, faceH - 2, pal::gold, 2, std::max(radius - 1, 0.0));
        frame(p, x + 5, y + drop + 5, w - 10, faceH - 10, alpha(pal::gold, 0.55), 1, std::max(radius - 5, 0.0));
    } else {
        frame(p, x, y + drop, w, faceH, rim, 2, radius);
    }
    return {y + drop, faceH, y + drop + faceH / 2};
}

// The icon and label are centred on x = 0 as one group. With an icon of 22 and text 60 wide the
// group is 90, so the icon's centre is at -34 and the text's at 15. maxWidth covers icon, gap and
// text together.
void iconAndLabel(Painter& p, const char* iconName, const std::string& label, double cy, double size, double iconSize,
                  double maxWidth, Colour iconInk, Colour textInk) {
    const double gap = 8;
    const double textW = std::min(textWidth(p, label, size), maxWidth - iconSize - gap);
    const double left = -(iconSize + gap + textW) / 2;
    icon(p, iconName, left + iconSize / 2, cy, iconSize, iconInk, 0.35);
    embossed(p, label, left + iconSize + gap + textW / 2, cy, size, textInk, textW);
}

void padlock(Painter& p, double cx, double cy, double size) {
    p.circle(cx, cy, size * 0.62, alpha(pal::shadow, 0.45));
    // When icon() reports that it drew nothing, a plain shackle and body are built from shapes,
    // the body last to cover the shackle's foot.
    if (!icon(p, "padlock", cx, cy, size, Colour{236, 230, 220, 255}, 0.6)) {
        frame(p, cx - size * 0.22, cy - size * 0.4, size * 0.44, size * 0.5, pal::ironLight, size * 0.09, size * 0.2);
        fill(p, cx - size * 0.32, cy - size * 0.1, size * 0.64, size * 0.48, pal::gold, pal::goldDeep, size * 0.08);
    }
}

}  // namespace ew::app::kit
