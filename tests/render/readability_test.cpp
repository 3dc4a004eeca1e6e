// Every text of every screen, at both text sizes, reads against what lies
// beneath it (a contrast of 4.5:1 at least, between the text's colour and the
// middle brightness of the board under its letters), stays inside the canvas
// and clear of every other text.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/geometry.h"
#include "app/sdl_renderer.h"
#include "core/info_texts.h"
#include "core/leaderboard.h"
#include "core/gem_uses.h"
#include "core/message_box.h"
#include "core/screen_table.h"
#include "core/settings_rows.h"
#include "core/text_size.h"
#include "market/markets.h"
#include "market/unlock_rules.h"
#include "supply/furnace_tables.h"
#include "supply/mine_tables.h"
#include "supply/shop_tables.h"
#include "forge/tutorial_steps.h"
#include "tests/market_scene.h"
#include "tests/tutorial_walk.h"

namespace ew::app {
namespace {

constexpr double Needed = 4.5;
// No fitted line is drawn smaller than the game's smallest text at each size.
constexpr double SmallestNormal = 16;
// Screens whose cards still shrink a line below it (left as they are).
constexpr std::array<std::string_view, 1> CardsLeft{"shop2"};

// Matches a screen name only where a space stands before it, as in "poor shop2" or "rich shop2",
// the labels everyScreen builds. Only the first place the name occurs is looked at. A match lifts
// the smallest-size check alone: contrast, edge and overlap still count for these screens.
bool cardsLeft(const std::string& where) {
    return std::any_of(CardsLeft.begin(), CardsLeft.end(), [&](std::string_view screen) {
        const std::size_t at = where.find(screen);
        return at != std::string::npos && at > 0 && where[at - 1] == ' ';
    });
}

// Undoes the sRGB curve so that light can be added up: 0 to 255 goes in, 0 to 1 comes out. The
// dark end is a straight line (10 gives about 0.003), the rest a power curve, where 128 gives
// about 0.216 and not a half.
double channel(int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
// The three weights add up to 1, so white comes out as 1 and black as 0.
double luminance(int r, int g, int b) { return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b); }
// Sorts the two brightnesses itself, so dark on light and light on dark score alike. The added
// 0.05 keeps black from dividing by zero: white against black is 1.05 / 0.05 = 21, and equal
// brightnesses give 1.
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Holds its own draw list, so a shot can be judged after the scene it came from has been
// destroyed. The label in where opens each fault message and is also what cardsLeft searches.
struct Shot {
    std::string where;
    DrawList list;
};

// Draws lists on a canvas-sized software surface.
class Canvas {
public:
    // The members are initialised in the order they are declared, and each needs the one before:
    // the renderer draws on the surface, the view draws through the renderer. Keep the
    // declarations in that order.
    explicit Canvas(const SpriteCatalogue& sprites)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, CanvasWidth, CanvasHeight, 32, SDL_PIXELFORMAT_RGB888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          view_(std::make_unique<SdlRenderer>(renderer_, sprites)) {}
    // Takes things down in the reverse order. The view has to be reset by hand, because a member
    // is destroyed only after this body, when its renderer would already be gone.
    ~Canvas() {
        view_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // Returns the surface's own pixels, not a copy, so the next draw overwrites what an earlier
    // pointer shows. A caller that needs two pictures must copy the first or reduce it to a mask.
    // The flush makes SDL carry out its batched drawing before the pixels are read.
    const Uint32* draw(const DrawList& list) {
        view_->render(list);
        SDL_RenderFlush(renderer_);
        return static_cast<const Uint32*>(surface_->pixels);
    }
    // The size in canvas pixels that t's letters are drawn at: a fitted line's
    // own or its group's, where it had to shrink.
    double drawnSize(const std::vector<DrawCommand>& commands, const DrawText& t) {
        Painter& painter = view_->painter();
        // A text that isn't fitted, or has no line width to fit into, can't shrink and keeps its
        // set size.
        if (!t.fit || t.lineWidth <= 0) return t.size;
        int px = painter.fitPixels(t);
        // Members of a fit group share the size of the one that shrank most: if one fits at 20
        // pixels and another at 17, both count as 17.
        if (!t.fitGroup.empty())
            for (const DrawCommand& c : commands)
                if (const auto* o = std::get_if<DrawText>(&c); o && o->fit && o->fitGroup == t.fitGroup)
                    px = std::min(px, painter.fitPixels(*o));
        // The fitted size is in the painter's pixels; dividing by its scale brings it back to
        // canvas units, so 34 at a scale of 2 is 17.
        return px / painter.pixelScale();
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlRenderer> view_;
};

// Pictures are walked with one index k, row by row: the column is k % CanvasWidth and the row k /
// CanvasWidth. This relies on rows lying without gaps, which holds for a surface of 32 bits a
// pixel.
constexpr int Pixels = CanvasWidth * CanvasHeight;

// Copies one command of whatever kind onto the end of a list, so a part of a screen can be drawn
// again in its old order. What is neither sprite, text nor rectangle is passed to line(), so a new
// kind of command needs a branch here.
void append(DrawList& list, const DrawCommand& command) {
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, DrawSprite>) list.sprite(c);
            else if constexpr (std::is_same_v<T, DrawText>) list.text(c);
            else if constexpr (std::is_same_v<T, DrawRect>) list.rect(c);
            else list.line(c);
        },
        command);
}

// What is wrong with the texts of one shot, a line each.
std::vector<std::string> faults(Canvas& canvas, const Shot& shot, double smallest) {
    // Draws the list twice for each text: once with the text alone, to learn which pixels its
    // letters cover, and once with all that comes before it, to learn what lies under those
    // pixels. Size, contrast and overlap are then judged from the two pictures.
    std::vector<std::string> out;
    const auto& commands = shot.list.commands();
    // The masks and names of the texts judged so far, kept in step by index. A text is compared
    // with earlier ones only, so a pair that overlaps is reported once, under the later text.
    std::vector<std::vector<bool>> inks;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const auto* t = std::get_if<DrawText>(&commands[i]);
        // A faded or translucent text is passed over, since its set colour is not the colour seen
        // on the screen and the ratio below would be wrong for it.
        if (!t || t->text.empty() || t->opacity < 0.99 || t->colour.a < 255) continue;
        // The text alone, white on black; its fit group drawn unseen so it keeps the group's size.
        DrawList alone;
        alone.rect({0, 0, double(CanvasWidth), double(CanvasHeight), colours::black});
        for (const DrawCommand& c : commands)
            if (const auto* o = std::get_if<DrawText>(&c); o && o != t && !t->fitGroup.empty() && o->fitGroup == t->fitGroup) {
                DrawText hidden = *o;
                hidden.opacity = 0;
                alone.text(hidden);
            }
        DrawText white = *t;
        white.colour = colours::white;
        alone.text(white);
        const Uint32* p = canvas.draw(alone);
        std::vector<bool> ink(Pixels);
        int count = 0;
        bool atEdge = false;
        // White on black has equal channels, so the lowest byte is enough to tell ink. Only pixels
        // brighter than half count, which leaves out the faint smoothed rims of the letters.
        for (int k = 0; k < Pixels; ++k)
            if ((p[k] & 0xFF) > 0x80) {
                ink[k] = true;
                ++count;
                const int x = k % CanvasWidth, y = k / CanvasWidth;
                // What falls outside the canvas leaves no pixels to find, so ink in the outermost
                // row or column is taken as the sign of a text cut off there.
                atEdge = atEdge || x == 0 || y == 0 || x == CanvasWidth - 1 || y == CanvasHeight - 1;
            }
        const std::string name = shot.where + ": \"" + t->text + "\"";
        // A text without ink has nothing to measure. Leaving here also keeps the middle value
        // below from being read out of an empty list.
        if (count == 0) continue;
        if (atEdge) out.push_back(name + " runs off the canvas");
        // A fitted line stops shrinking at the size's smallest (at the normal
        // size, 16 px, or its own size where it was set smaller).
        const double floor = smallest > 0 ? smallest : std::min(t->size, SmallestNormal);
        // Half a pixel of slack is allowed, as fitted sizes are whole pixels before scaling: with
        // a floor of 16, a line at 15.5 passes and one at 15.4 is reported. A text set at 14 at
        // the normal size has 14 as its floor.
        if (const double size = canvas.drawnSize(commands, *t); size < floor - 0.5 && !cardsLeft(shot.where)) {
            std::ostringstream o;
            o.precision(1);
            o << std::fixed << name << " is drawn at " << size << " px";
            out.push_back(o.str());
        }

        // Stops short of the text itself, so the picture is the ground at the moment the letters
        // are laid on it. The mask was already copied out of the canvas, so drawing again does it
        // no harm.
        DrawList before;
        for (std::size_t j = 0; j < i; ++j) append(before, commands[j]);
        const Uint32* b = canvas.draw(before);
        std::vector<double> under;
        under.reserve(count);
        for (int k = 0; k < Pixels; ++k)
            if (ink[k]) under.push_back(luminance((b[k] >> 16) & 0xFF, (b[k] >> 8) & 0xFF, b[k] & 0xFF));
        // Puts the middle value in its place without sorting the rest; for an even count it is the
        // upper of the two middle ones. Taking the middle keeps a few bright or dark pixels under
        // the letters from deciding the result.
        std::nth_element(under.begin(), under.begin() + under.size() / 2, under.end());
        const double ratio = contrast(under[under.size() / 2], luminance(t->colour.r, t->colour.g, t->colour.b));
        // White letters over a grey of 128 reach 1.05 / 0.266, about 3.9, and are reported; over a
        // grey of 100 they reach about 5.9 and pass.
        if (ratio < Needed) {
            std::ostringstream o;
            o.precision(2);
            o << std::fixed << name << " reads at " << ratio << ":1";
            out.push_back(o.str());
        }
        // Up to three shared pixels are let pass as touching rims. The count stops at four, since
        // more would not change the answer.
        for (std::size_t j = 0; j < inks.size(); ++j) {
            int both = 0;
            for (int k = 0; k < Pixels && both < 4; ++k) both += ink[k] && inks[j][k];
            if (both >= 4) out.push_back(name + " overlaps " + names[j]);
        }
        // Stored after the comparison, or the text would be found to overlap itself. The mask is
        // moved away here and must not be read afterwards.
        inks.push_back(std::move(ink));
        names.push_back("\"" + t->text + "\"");
    }
    return out;
}

// These saves are joined to other save text, as in PastTutorial + Poor, so they begin with a
// section header and end with a newline.
const std::string Rich = "[unlocks]\ncitysquare=1\nhuntersguild=1\nmilitiabarracks=1\ndukescourt=1\nspade=1\n"
                         "woodaxe=1\nrapier=1\nbronze=1\niron=1\nsteel=1\nfurnace2=1\nstone=3\n"
                         "[resources]\ngold=5000\ngems=40\ncopper=4\nbronze=2\n";
const std::string Poor = "[resources]\ngold=12\ngems=0\n";

// Gathers shots at one text size. Each public method opens scenes of its own, brings them to a
// state, lets frames run and stores the draw list; nothing is judged until the test hands the
// shots to faults.
class Shots {
public:
    explicit Shots(bool larger) : larger_(larger) {}

    // Every screen of the table from one save.
    void everyScreen(const std::string& save, const std::string& label) {
        test::Scene scene(test::withIni(save));
        start(scene);
        // Walks the table itself, so a screen added there is covered without a change here, unless
        // its name is one of the three skipped.
        for (const Screen& screen : screenTable()) {
            const std::string name(screen.name);
            if (name == "first" || name == "splash" || name == "config") continue;
            show(scene, name);
            take(scene, label + " " + name);
            // The settings' further pages.
            const SettingsPager* pager = scene.session().runtime.firstOf<SettingsPager>();
            // Screens without a pager give null and the loop is not entered. The first page was
            // taken above, so the count starts at 1: with three pages there are two taps, labelled
            // page 2 and page 3.
            for (int page = 1; pager && page < pager->pageCount(); ++page) {
                scene.ok("tap moreButton");
                take(scene, label + " settings page " + std::to_string(page + 1));
            }
        }
    }
    // The boxes, the pages of the rooms and the first page of the tutorial.
    void boxesAndPages() {
        test::Scene scene(test::withIni(test::weaponAt("rapier", "iron", 4, Rich)));
        start(scene);
        Game& game = scene.session().game;
        // Goes back to town before opening, so the boxes are all shown from the same screen. The
        // frames between opening and taking let the box get into the draw list.
        auto box = [&](const std::string& what, auto open) {
            show(scene, "town");
            open();
            scene.ok("frames 3");
            take(scene, what);
        };
        box("ok box", [&] { openOkBox(game, "Spend 75 G", "to enter these mines?", "Copper and Tin"); });
        box("ok-cancel box", [&] { openOkCancelBox(game, "Spend 75 G", "to enter these mines?", "Copper and Tin"); });
        box("gem box", [&] { openGemUseBox(game, "Use 2 Gems to", "see new clients", "now?", gem_uses::ClientReset, 2); });
        for (const ReasonInfo& r : reasonInfos()) box(std::string(r.reason), [&] { openInfoBox(game, std::string(r.reason)); });
        LeaderBoard board;
        board.readable = true;
        // Ten rows with long scores, falling from 2301235 to 1412350, then one with a four-digit
        // rank, so wide and narrow entries share the columns.
        for (int rank = 1; rank <= 10; ++rank)
            board.rows.push_back({rank, "Smith " + std::to_string(1000 + rank * 7), 2400000.0 - rank * 98765});
        board.rows.push_back({1234, "Smith 4321", 4560, true});
        box("leaderboard", [&] { openLeaderboardBox(game, board); });
        for (const RoomInfo& room : roomInfos()) {
            // Leaving a page clears NextRoomInfo, so each is set once the last is left.
            show(scene, "town");
            scene.gs().NextRoomInfo = room.number;
            show(scene, "info");
            take(scene, "page of " + std::string(room.screen));
        }
        test::Scene fresh;
        start(fresh);
        take(fresh, "tutorial");
    }
    // Every box whose lines stand in a table: unlocks, locked markets, shop
    // items, mines and furnace rows, the renown line where one shows.
    void tableBoxes() {
        test::Scene scene(test::withIni(test::PastTutorial + Poor));
        start(scene);
        Game& game = scene.session().game;
        // A table row with three empty lines has no box to show and is skipped, which lets the
        // callers below pass rows without checking them. The renown line is added to the open box
        // before the frames run, so that it is in the shot.
        auto box = [&](const std::string& what, const std::array<std::string_view, 3>& l, double renown = 0) {
            if (l[0].empty() && l[1].empty() && l[2].empty()) return;
            show(scene, "town");
            MessageBox& b = openOkBox(game, std::string(l[0]), std::string(l[1]), std::string(l[2]));
            if (renown > 0) showRenownLine(b, renown);
            scene.ok("frames 2");
            take(scene, what);
        };
        auto requirement = [&](const std::string& what, const Requirement& r) { box(what, r.lines, r.renown); };
        for (const UnlockRule& r : unlocks::rules()) {
            box("unlock " + std::string(r.goal), r.saleLines);
            box("unlock " + std::string(r.goal) + " chained", r.chainedLines);
        }
        for (const MarketInfo& m : markets::all) box("locked " + std::string(m.screen), m.requirement);
        for (const shop::BarRow& r : shop::barRows()) requirement("bars " + std::string(r.control), r.requirement);
        for (const shop::PlanRow& r : shop::planRows()) requirement("plan " + std::string(r.control), r.requirement);
        // One upgrade can have several locks, and their shots then carry the same label; the
        // quoted text in a fault message tells them apart.
        for (const shop::UpgradeRow& r : shop::upgradeRows())
            for (const shop::Lock& lock : r.locks) requirement("upgrade " + std::string(r.control), lock.requirement);
        for (const mines::MineRow& r : mines::mineRows()) requirement("mine " + std::string(r.screen), r.requirement);
        for (const furnace::RowInfo& r : furnace::rows()) {
            requirement("furnace " + std::string(r.control), r.requirement);
            box("smelt " + std::string(r.control), {r.smeltLine, "It will take 12 minutes", ""});
        }
    }
    const std::vector<Shot>& shots() const { return shots_; }

private:
    // Reads the settings, changes the one field and writes the whole back, so the others keep
    // their values. Must run before any shot is taken, or that shot would be at the size the scene
    // started with.
    void start(test::Scene& scene) {
        scene.startUp();
        SoundSettings s = scene.session().game.services().sound().settings();
        s.largerText = larger_;
        scene.session().game.services().sound().setSettings(s);
        scene.ok("frames 3");
    }
    // A screen change takes effect at the end of the frame that finds it asked for, so one frame
    // would still leave the old screen's drawing in the list. The further frames draw the new one.
    static void show(test::Scene& scene, const std::string& screen) {
        scene.session().runtime.gotoScreen(screen);
        scene.ok("frames 3");
    }
    void take(test::Scene& scene, const std::string& where) {
        shots_.push_back({where, scene.session().runtime.drawList()});
    }
    bool larger_;
    std::vector<Shot> shots_;
};

// The parameter is the larger-text setting: false for the normal size, true for the larger.
class Readability : public testing::TestWithParam<bool> {};

TEST_P(Readability, EveryTextOfEveryScreenReadsAgainstItsBoardAndKeepsToItsPlace) {
    Shots shots(GetParam());
    shots.everyScreen(test::PastTutorial + Poor, "poor");
    shots.everyScreen(test::weaponAt("rapier", "iron", 4, Rich), "rich");
    shots.boxesAndPages();
    shots.tableBoxes();
    // This scene only lends its sprite catalogue. It is declared before the canvas and so is
    // destroyed after it.
    test::Scene scene;
    Canvas canvas(scene.session().runtime.sprites());
    std::vector<std::string> all;
    int texts = 0;
    for (const Shot& shot : shots.shots()) {
        for (const DrawCommand& c : shot.list.commands()) texts += std::holds_alternative<DrawText>(c);
        // At the larger size one fixed smallest size holds for all texts; the 0 passed at the
        // normal size makes faults work out a floor for each text.
        for (std::string& f : faults(canvas, shot, GetParam() ? text_size::Smallest : 0))
            all.push_back(std::move(f));
    }
    // Guards against an empty success: if the scenes drew nothing, no fault would be found either.
    EXPECT_GT(texts, 500) << "the scenes reach the screens";
    std::string report;
    for (const std::string& f : all) report += f + "\n";
    EXPECT_TRUE(all.empty()) << all.size() << " faults:\n" << report;
}

// The labels beside the volume sliders keep clear of the tracks at both sizes.
TEST_P(Readability, ASliderLabelEndsBeforeItsTrack) {
    test::Scene scene(test::withIni(test::PastTutorial + Poor));
    scene.startUp();
    SoundSettings s = scene.session().game.services().sound().settings();
    s.largerText = GetParam();
    scene.session().game.services().sound().setSettings(s);
    scene.session().runtime.gotoScreen("settings");
    scene.ok("frames 3");
    const auto& commands = scene.session().runtime.drawList().commands();
    DrawList alone;
    // The whole fit group goes into the list so that the label shrinks as it does on the screen,
    // but all except "Ambience" are invisible and leave no ink to measure.
    for (const DrawCommand& c : commands)
        if (const auto* t = std::get_if<DrawText>(&c); t && !t->fitGroup.empty()) {
            DrawText shown = *t;
            shown.opacity = t->text == "Ambience" ? 1 : 0;
            shown.colour = colours::white;
            alone.text(shown);
        }
    Canvas canvas(scene.session().runtime.sprites());
    const Uint32* p = canvas.draw(alone);
    // Starts at -1, so a label that was never drawn fails the assertion below instead of passing
    // as being far to the left.
    int right = -1;
    for (int k = 0; k < Pixels; ++k)
        if ((p[k] & 0xFF) > 0x80) right = std::max(right, k % CanvasWidth);
    ASSERT_GT(right, 0) << "the label is drawn";
    EXPECT_LT(right, 172) << "the track starts at 172";
}

// A new player's game at either text size, past its entry screen.
void startAtSize(test::Scene& s, bool larger) {
    s.startUp();
    SoundSettings settings = s.session().game.services().sound().settings();
    settings.largerText = larger;
    s.session().game.services().sound().setSettings(settings);
    s.ok("seconds 1");
}

// The drawn text of these words, or the end of the list.
std::vector<DrawCommand>::const_iterator textOf(const std::vector<DrawCommand>& commands, const std::string& words) {
    // Compares the whole text and gives the first match. The iterator points into the list it was
    // given, so use it before another frame runs, and check it against end() before reading
    // through it.
    return std::find_if(commands.begin(), commands.end(), [&](const DrawCommand& c) {
        const auto* t = std::get_if<DrawText>(&c);
        return t && t->text == words;
    });
}

// The text alone, white on black: its ink.
DrawList whiteAlone(DrawText t) {
    // The text comes by value, so recolouring it leaves the screen's own command as it was.
    DrawList alone;
    alone.rect({0, 0, double(CanvasWidth), double(CanvasHeight), colours::black});
    t.colour = colours::white;
    alone.text(t);
    return alone;
}

// Each step's page, at either size, keeps its words clear of what is drawn
// over it: the Next button, the ring round what the step wants touched, the
// arrow pointing at it, the gem.
TEST_P(Readability, NoTutorialPageHidesItsWordsUnderWhatItPointsAt) {
    test::Scene s;
    startAtSize(s, GetParam());
    Canvas canvas(s.session().runtime.sprites());
    for (const tutorial::Step& step : tutorial::steps()) {
        SCOPED_TRACE("step " + std::to_string(step.number));
        // One game is played through all the steps, each pass starting where the last one ended.
        // If the game is not at the expected step, the later checks would read the wrong page, so
        // the test stops here.
        ASSERT_EQ(s.num("TutorialStep"), step.number);
        if (step.number == 7) s.ok("seconds 5");  // the forging ends
        s.ok("frames 2");
        const auto& commands = s.session().runtime.drawList().commands();
        const std::string words = s.text("TutorialText");
        const auto at = textOf(commands, words);
        ASSERT_NE(at, commands.end()) << "the page's words are drawn";
        const Uint32* p = canvas.draw(whiteAlone(std::get<DrawText>(*at)));
        // A real copy is needed: the second draw below writes into the same surface.
        const std::vector<Uint32> ink(p, p + Pixels);
        DrawList over;
        over.rect({0, 0, double(CanvasWidth), double(CanvasHeight), colours::black});
        // Starts just after the words, since what was drawn earlier lies beneath them and can't
        // hide them. The black sheet under it all makes a covering pixel show up as one that is no
        // longer black.
        for (auto c = at + 1; c != commands.end(); ++c) append(over, *c);
        const Uint32* drawn = canvas.draw(over);
        int hidden = 0;
        for (int k = 0; k < Pixels; ++k) hidden += (ink[k] & 0xFF) > 0x80 && (drawn[k] & 0xFFFFFF) != 0;
        EXPECT_LT(hidden, 4) << hidden << " pixels of \"" << words << "\" lie under what is drawn over the page";
        // Does what the step asks, so that the next pass finds the next number. It comes last
        // because it moves the game on, away from the page just measured.
        test::play(s, step.number);
    }
}

// The anvil's big button keeps its words between the flourishes at its ends.
TEST_P(Readability, TheForgeButtonsWordsStayBetweenItsFlourishes) {
    test::Scene s;
    startAtSize(s, GetParam());
    const Object* button = s.session().runtime.find("newWeaponButton");
    ASSERT_NE(button, nullptr);
    const auto& commands = s.session().runtime.drawList().commands();
    const auto at = textOf(commands, "Forge New Weapon");
    ASSERT_NE(at, commands.end());
    Canvas canvas(s.session().runtime.sprites());
    const Uint32* p = canvas.draw(whiteAlone(std::get<DrawText>(*at)));
    int left = CanvasWidth, right = -1;
    for (int k = 0; k < Pixels; ++k)
        if ((p[k] & 0xFF) > 0x80) {
            left = std::min(left, k % CanvasWidth);
            right = std::max(right, k % CanvasWidth);
        }
    // The flourishes' inner tips stand 108 either side of the button's middle.
    constexpr double Inner = 108;
    // With the button's middle at 200, the ink has to lie between columns 92 and 308, both
    // included.
    EXPECT_GE(left, button->x - Inner);
    EXPECT_LE(right, button->x + Inner);
}

INSTANTIATE_TEST_SUITE_P(TextSizes, Readability, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Larger" : "Normal"; });

}  // namespace
}  // namespace ew::app
