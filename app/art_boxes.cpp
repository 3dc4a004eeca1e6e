// The message boxes and the page: dark wooden boards framed in iron, so the
// white lines the boxes write stand out on them.
#include <algorithm>

#include "app/art_kit.h"
#include "core/page_box.h"

namespace ew::app {

namespace {

using namespace kit;

// Paints the message boxes and the pages as one layered wooden board, varied by a small set of
// colours and crests. addBoxArt binds picture names to recipes; each recipe takes its size from
// the SpriteArt, pairs it with a BoardStyle and ends in board, which works upwards from the shadow
// to the crest. Several names share a style, so editing one style can change more than one box.
struct BoardStyle {
    Colour trim;       // the thin line inside the frame
    Colour inner;      // top of the inner panel
    Colour innerLow;   // its bottom
    const char* crest; // the icon on the medallion at the top; none when empty
    Colour crestTint;
};

constexpr BoardStyle Plain{{214, 170, 96, 255}, {50, 34, 26, 250}, {30, 21, 17, 250}, "", {}};
constexpr BoardStyle Gem{{110, 210, 226, 255}, {26, 40, 50, 250}, {16, 24, 32, 250}, "cut-diamond",
                         {120, 226, 240, 255}};
constexpr BoardStyle Info{{214, 170, 96, 255}, {46, 33, 26, 250}, {28, 20, 16, 250}, "scroll-unfurled",
                          {240, 214, 150, 255}};
// Sale, Review and Import repeat Plain's trim and panel colours and differ in the crest and its
// tint, so a change to that common look has to be made in all four.
constexpr BoardStyle Sale{{214, 170, 96, 255}, {50, 34, 26, 250}, {30, 21, 17, 250}, "scales", {250, 208, 86, 255}};
constexpr BoardStyle Unlock{{250, 208, 86, 255}, {58, 40, 22, 250}, {34, 22, 14, 250}, "laurel-crown",
                            {255, 220, 110, 255}};
constexpr BoardStyle Review{{214, 170, 96, 255}, {50, 34, 26, 250}, {30, 21, 17, 250}, "thumb-up",
                            {250, 208, 86, 255}};
constexpr BoardStyle Cloud{{110, 210, 226, 255}, {26, 40, 50, 250}, {16, 24, 32, 250}, "cloud-download",
                           {160, 226, 246, 255}};
constexpr BoardStyle Revive{{255, 176, 80, 255}, {56, 30, 20, 250}, {32, 18, 14, 250}, "sunrise",
                            {255, 196, 92, 255}};
constexpr BoardStyle Import{{214, 170, 96, 255}, {50, 34, 26, 250}, {30, 21, 17, 250}, "open-folder",
                            {250, 208, 86, 255}};
constexpr BoardStyle Page{{226, 190, 110, 255}, {40, 44, 52, 250}, {24, 26, 32, 250}, "", {}};

// An iron corner bracket with two rivets.
void bracket(Painter& p, double x, double y, double sx, double sy) {
    // sx and sy are 1 or -1 and point from the corner into the board. fill takes a top-left
    // corner, so a negative sign starts the arm a full length back: at x = 148 with sx = -1 the
    // long arm runs from 118 to 148.
    const double l = 30, t = 7;
    fill(p, sx > 0 ? x : x - l, sy > 0 ? y : y - t, l, t, pal::ironLight, pal::iron, 2);
    fill(p, sx > 0 ? x : x - t, sy > 0 ? y : y - l, t, l, pal::ironLight, pal::iron, 2);
    rivet(p, x + sx * 4, y + sy * 4, 2.4, Colour{180, 184, 190, 255});
    rivet(p, x + sx * 22, y + sy * 3.5, 2, Colour{180, 184, 190, 255});
    rivet(p, x + sx * 3.5, y + sy * 22, 2, Colour{180, 184, 190, 255});
}

void board(Painter& p, double w, double h, const BoardStyle& s) {
    const double x = -w / 2, y = -h / 2, r = 18;
    softShadow(p, x + 4, y + 8, w - 8, h - 8, r, 22, 0.75);
    // The wooden frame.
    fill(p, x, y, w, h, pal::woodLight, pal::wood, r);
    // The seed comes from the size alone: a 300 x 200 board passes 500 at every draw.
    planks(p, x + 3, y + 3, w - 6, h - 6, Colour{128, 84, 50, 255}, 44, false, static_cast<std::uint32_t>(w + h));
    fill(p, x + 3, y + 3, w - 6, h - 6, alpha(Colour{60, 36, 20, 255}, 0.25), colours::none, r - 3);
    frame(p, x, y, w, h, pal::woodDark, 3, r);
    frame(p, x + 3, y + 3, w - 6, h - 6, alpha(pal::cream, 0.25), 1, r - 3);
    // The inner board, sunk into the frame.
    const double inset = 14;
    fill(p, x + inset, y + inset, w - 2 * inset, h - 2 * inset, s.inner, s.innerLow, r - 8);
    fill(p, x + inset, y + inset, w - 2 * inset, 14, alpha(pal::shadow, 0.45), alpha(pal::shadow, 0.0), r - 8);
    frame(p, x + inset, y + inset, w - 2 * inset, h - 2 * inset, alpha(pal::shadow, 0.7), 2, r - 8);
    // The trim lies 20 in from each edge, so a board 300 wide gets a trim 260 wide, and one of 40
    // or less would leave it no width.
    frame(p, x + inset + 6, y + inset + 6, w - 2 * inset - 12, h - 2 * inset - 12, alpha(s.trim, 0.45), 1.2,
          r - 12);
    bracket(p, x + 2, y + 2, 1, 1);
    bracket(p, -x - 2, y + 2, -1, 1);
    bracket(p, x + 2, -y - 2, 1, -1);
    bracket(p, -x - 2, -y - 2, -1, -1);
    // This reads the first character, so crest must point to a string even when there is no icon;
    // a null pointer would be dereferenced.
    if (*s.crest) {
        p.circle(0, y + 4, 20, alpha(pal::shadow, 0.4));
        // Centred 2 below the top edge with radius 19, the medallion rises 17 above the height the
        // picture was given.
        p.circle(0, y + 2, 19, Colour{44, 36, 34, 255}, s.trim, 2);
        icon(p, s.crest, 0, y + 2, 26, s.crestTint, 0.4);
    }
}

void messageBox(const SpriteArt& a, const BoardStyle& s) { board(a.paint, a.width, a.height, s); }

// The page: frame 0 the wide form, 1 the thin one in the middle.
void page(const SpriteArt& a) {
    // The cap keeps the thin form from growing wider than the picture itself. Frames other than 1
    // take the full width.
    const double w = a.frame == 1 ? std::min(2 * TutorialBox::ThinHalfWidth, a.width) : a.width;
    board(a.paint, w, a.height, Page);
}

}  // namespace

// The lambdas capture nothing because the styles are constants at namespace scope. A name added
// twice would keep only the later recipe.
void addBoxArt(ArtRegistry& art) {
    art.add("okBox", [](const SpriteArt& a) { messageBox(a, Plain); });
    art.add("okAvatarBox", [](const SpriteArt& a) { messageBox(a, Plain); });
    art.add("okCancelBox", [](const SpriteArt& a) { messageBox(a, Plain); });
    art.add("gemUseBox", [](const SpriteArt& a) { messageBox(a, Gem); });
    art.add("infoBox", [](const SpriteArt& a) { messageBox(a, Info); });
    art.add("tutorialBox", page);
    art.add("tutorialPageShort", page);
    art.add("tutorialPageStrip", page);
    art.add("buyConfirm", [](const SpriteArt& a) { messageBox(a, Sale); });
    art.add("unlockBox", [](const SpriteArt& a) { messageBox(a, Unlock); });
    art.add("okMedalBox", [](const SpriteArt& a) { messageBox(a, Unlock); });
    art.add("reviewBox", [](const SpriteArt& a) { messageBox(a, Review); });
    art.add("loadConfirmBox", [](const SpriteArt& a) { messageBox(a, Cloud); });
    art.add("importConfirmBox", [](const SpriteArt& a) { messageBox(a, Import); });
    art.add("reviveConfirmBox", [](const SpriteArt& a) { messageBox(a, Revive); });
}

}  // namespace ew::app
