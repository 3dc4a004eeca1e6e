// Navigation signs, the back button and the buttons of the message boxes.
#include <algorithm>

#include "app/art_kit.h"

namespace ew::app {

namespace {

using namespace kit;

// Draws the navigation signs, the small plates and the box buttons from constant tables, with the
// back arrow as the one hand-made shape. addButtonArt turns each table row into a recipe. When
// drawn, a recipe maps the frame to a Look, has plaque paint the plate, and places its icon and
// words from the Face that plaque returns, so plaque has to run first. The same Look goes to
// onPlaque, which keeps the contents in step with the plate's state.
constexpr LabelledPlaque Signs[] = {
    {"townButton", "Town", "village", styles::wood},
    {"merchantDistrictButton", "Merchant District", "shop", styles::wood},
    {"marketButton", "Market", "scales", styles::wood},
    {"blacksmithButton", "Blacksmith", "blacksmith", styles::wood},
    {"workshopButton", "Workshop", "toolbox", styles::wood},
    {"ledgerButton", "Ledger", "scroll-unfurled", styles::wood},
    {"smithButton", "Anvil", "anvil", styles::wood},
    {"minesButton", "Mines", "mining", styles::iron},
    {"shopButton", "Shop", "shop", styles::wood},
    {"docksButton", "Docks", "anchor", styles::gem},
    {"furnaceButton", "Furnace", "furnace", styles::ember},
    // the market entrances: frame 2 carries the padlock of a market not yet open
    {"ruralCommonsButton", "Rural Commons", "farmer", styles::leaf},
    {"citySquareButton", "City Square", "village", styles::wood},
    {"huntersGuildButton", "Hunters Guild", "deer-head", styles::wood},
    {"militiaBarracksButton", "Militia Barracks", "crossed-swords", styles::iron},
    {"dukesCourtButton", "Duke's Court", "crown", styles::gem},
    {"loadButton", "Load from Cloud", "cloud-download", styles::gem},
};

// A hanging sign: an iron medallion with the place's icon, and its name.
void sign(const SpriteArt& a, const LabelledPlaque& s) {
    const Look look = lookOf(a.frame);
    const double w = a.width;
    const Face face = plaque(a.paint, w, a.height, look, s.style);
    const double cy = face.cy;
    const double r = face.height * 0.36;
    // Adding r back leaves the medallion's left edge 10 inside the plate whatever its size. A
    // plate 200 wide with a face 60 high gives r = 21.6 and mx = -68.4.
    const double mx = -w / 2 + 10 + r;
    a.paint.circle(mx, cy + 1.5, r + 1, alpha(pal::shadow, 0.4));
    a.paint.circle(mx, cy, r, onPlaque(Colour{46, 40, 38, 255}, look), onPlaque(pal::goldDeep, look), 2);
    icon(a.paint, s.icon, mx, cy, r * 1.45, onPlaque(pal::emberBright, look), 0.3);
    // The name keeps clear of the rivets at the right edge.
    const double textLeft = mx + r + 8, textRight = w / 2 - 18;
    // The name is centred in the space left over, not on the plate. With the 200 x 60 plate above,
    // that space runs from -38.8 to 82, so the centre is 21.6 and the width limit 120.8; the
    // rivets at 91 stay clear of it.
    embossed(a.paint, s.label, (textLeft + textRight) / 2, cy, std::min(26.0, face.height * 0.36),
             onPlaque(s.style.text, look), textRight - textLeft);
    rivet(a.paint, w / 2 - 9, face.top + 9, 2.5);
    rivet(a.paint, w / 2 - 9, face.top + face.height - 9, 2.5);
    // Drawn last so that the padlock lies over the medallion's icon.
    if (look == Look::Disabled) padlock(a.paint, mx, cy, r * 1.2);
}

// A small square plate: an icon over its word.
void iconOverLabel(const SpriteArt& a, const LabelledPlaque& b) {
    const Look look = lookOf(a.frame);
    const Face face = plaque(a.paint, a.width, a.height, look, b.style);
    // The smaller side sets the icon, so a narrow plate doesn't overflow. On an 80 x 80 face the
    // icon is 40, centred 32 down, and ends at 52; the word is capped at 16, centred 64 down,
    // which leaves a small gap between them.
    const double size = std::min(a.width, face.height) * 0.5;
    icon(a.paint, b.icon, 0, face.top + face.height * 0.4, size, onPlaque(pal::emberBright, look), 0.35);
    embossed(a.paint, b.label, 0, face.top + face.height * 0.8, std::min(16.0, face.height * 0.24),
             onPlaque(b.style.text, look), a.width - 12);
}

constexpr LabelledPlaque SmallPlates[] = {
    {"leaderboardButton", "Ranks", "podium-winner", styles::iron},
    {"settingsButton", "Settings", "cog", styles::iron},
    {"moreButton", "More", "play-button", styles::iron},
};

// A left arrow over "Back".
void back(const SpriteArt& a) {
    const Look look = lookOf(a.frame);
    const double w = a.width;
    const Face face = plaque(a.paint, w, a.height, look, styles::iron);
    const double cy = face.top + face.height * 0.4;
    // The arrow spans 2.2 s, so it takes at most 0.66 of the face's smaller side.
    const double s = std::min(w, face.height) * 0.3;
    const Colour c = onPlaque(pal::cream, look);
    std::vector<Point> arrow{{-s * 1.1, cy},        {-s * 0.1, cy - s * 0.8}, {-s * 0.1, cy - s * 0.32},
                             {s * 1.1, cy - s * 0.32}, {s * 1.1, cy + s * 0.32}, {-s * 0.1, cy + s * 0.32},
                             {-s * 0.1, cy + s * 0.8}};
    Painter::Saved saved(a.paint);
    {
        // This inner save limits the shift to the shadow. Without its own block the arrow and the
        // word would move too, and the arrow would cover its shadow exactly.
        Painter::Saved shifted(a.paint);
        a.paint.translate(0.5, 1.5);
        polygonAny(a.paint, arrow, alpha(pal::shadow, 0.45));
    }
    polygonAny(a.paint, arrow, c);
    embossed(a.paint, "Back", 0, face.top + face.height * 0.8, std::min(16.0, face.height * 0.24), c, w - 12);
}

constexpr LabelledPlaque BoxButtons[] = {
    {"okButton", "OK", "check-mark", styles::leaf},
    {"okInfoButton", "OK", "check-mark", styles::leaf},
    {"cancelButton", "Cancel", "cancel", styles::iron},
    {"gemOkButton", "OK", "cut-diamond", styles::gem},
    {"nextButton", "Next", "play-button", styles::ember},
    {"sellButtonSell", "Sell", "scales", styles::leaf},
    {"sellButtonCancel", "Cancel", "cancel", styles::iron},
    {"unlockOkButton", "OK", "check-mark", styles::leaf},
    {"reviewButton", "OK", "thumb-up", styles::leaf},
    {"loadConfirmButton", "Load", "cloud-download", styles::gem},
    {"importConfirmButton", "Import", "open-folder", styles::leaf},
    {"exportButton", "Export", "save-arrow", styles::wood},
    {"importButton", "Import", "open-folder", styles::wood},
    {"linkButton", "Link this forge", "anchor", styles::gem},
    {"useCodeButton", "Use a code from another device", "rune-stone", styles::wood},
    {"copyCodeButton", "Copy code", "scroll-unfurled", styles::wood},
    {"unlinkButton", "Unlink", "cancel", styles::iron},
    {"reviveButton", "Revive", "sunrise", styles::ember},
    {"justRevivedOKButton", "OK", "check-mark", styles::leaf},
};

void boxButton(const SpriteArt& a, const LabelledPlaque& b) {
    const Look look = lookOf(a.frame);
    const Face face = plaque(a.paint, a.width, a.height, look, b.style);
    // Both sizes passed on follow the face height until the cap: 44 high gives 18.48 and about
    // 19.4, while anything above roughly 57 stays at 24 and 25.2.
    const double size = std::min(24.0, face.height * 0.42);
    iconAndLabel(a.paint, b.icon, b.label, face.cy, size, size * 1.05, a.width - 16, onPlaque(pal::cream, look),
                 onPlaque(b.style.text, look));
}

}  // namespace

void addButtonArt(ArtRegistry& art) {
    // Each recipe holds a reference to its table row, which works because the tables live as long
    // as the program. The loop variables must stay references as well: a copy made per turn would
    // be gone by the time the recipe is called.
    for (const LabelledPlaque& s : Signs) art.add(s.name, [&s](const SpriteArt& a) { sign(a, s); });
    art.add("backButton", back);
    for (const LabelledPlaque& b : SmallPlates) art.add(b.name, [&b](const SpriteArt& a) { iconOverLabel(a, b); });
    for (const LabelledPlaque& b : BoxButtons) art.add(b.name, [&b](const SpriteArt& a) { boxButton(a, b); });
}

}  // namespace ew::app
