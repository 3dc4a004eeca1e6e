/*
 * Turns the game's state and save file into titled pages of lines and shows them one at a time on
 * a board. ledger::pages gathers the figures, then a block for every rule whose flag is still 0,
 * wraps the words to the text scale and cuts the blocks into pages. LedgerPager keeps that result
 * and draws the current page; the More button calls its nextPage, which gathers everything again
 * before turning. The room computed in pages and the height drawn in onDraw rest on the same
 * LedgerPager constants, so a change to the layout must keep the two in step.
 */
#include "market/ledger_screen.h"

#include <algorithm>
#include <cctype>

#include "core/board_palette.h"
#include "core/catalogue.h"
#include "core/game.h"
#include "core/ledger.h"
#include "core/number_text.h"
#include "core/settings_rows.h"
#include "core/sprites.h"
#include "core/text_size.h"
#include "market/markets.h"
#include "market/unlock_rules.h"

namespace ew::ledger {

namespace {

using namespace board_palette;

// Characters a board's line holds at the normal size before it would have to shrink.
constexpr double LineChars = 34;

// Fills each line with as many whole words as fit. The width is cut to a whole number: 34 at scale
// 1, 22 at scale 1.5. Repeated spaces collapse, a word longer than the width stays whole on its
// own line, and empty text gives no lines.
std::vector<std::string> wrapped(const std::string& text, double scale) {
    const auto width = static_cast<std::size_t>(LineChars / scale);
    std::vector<std::string> lines;
    std::string line, word;
    auto flush = [&] {
        if (word.empty()) return;
        // The 1 is the space before the word. Without the test for an empty line, an overlong
        // first word would push a blank line ahead of itself.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') flush();
        else word += c;
    }
    // The last word has no space after it to trigger a flush.
    flush();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Keeps the first letter of each word and lowers the rest, so "OLD TOWN" becomes "Old Town"; a
// word that starts small stays small.
std::string titleCase(std::string_view shouted) {
    std::string out;
    bool first = true;
    for (char c : shouted) {
        // The cast to unsigned char matters because tolower is undefined for negative values other
        // than EOF.
        out += first ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        first = c == ' ';
    }
    return out;
}

std::string metalName(std::string_view code) {
    std::string name(code);
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// A code the catalogue does not know is shown as it stands.
std::string typeName(std::string_view code) {
    const WeaponType* t = catalogue::typeByCode(code);
    return t ? std::string(t->displayName) : std::string(code);
}

// The grade is used directly as an index, so callers must rule out the -1 of "none sold" first.
std::string_view gradeLetter(int grade) { return catalogue::grades[static_cast<std::size_t>(grade)].letter; }

// A market belongs to a rule when both name the same GameState flag; a rule that opens no market
// gives nullptr.
const MarketInfo* marketOpenedBy(const UnlockRule& rule) {
    for (const MarketInfo& m : markets::all)
        if (m.unlock == rule.flag) return &m;
    return nullptr;
}

const MarketInfo* marketOn(std::string_view screen) {
    for (const MarketInfo& m : markets::all)
        if (m.screen == screen) return &m;
    return nullptr;
}

// Goes by the first letter, capitals only, so the words must already be capitalised: "Iron weapon"
// gets "an", "iron weapon" would get "a".
std::string withArticle(const std::string& words) {
    const bool vowel = !words.empty() && std::string_view("AEIOU").find(words[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + words;
}

// "a Knife", "a Mithril Halberd", "an Iron weapon", "a Wood Axe, Arrowheads or Battle Axe".
std::string whatIsSold(const UnlockCondition& c) {
    std::vector<std::string> names;
    for (std::string_view t : c.types)
        if (!t.empty()) names.push_back(typeName(t));
    const std::string metal = c.metal.empty() ? "" : metalName(c.metal) + " ";
    // "any weapon" is kept for a rule that narrows nothing about the weapon; with a grade or metal
    // quality still to be added, "a weapon" lets the sentence run on, as in "a weapon of grade
    // ...".
    if (names.empty()) return c.metal.empty() && c.minGrade == 0 && c.minMetalQuality <= 1 ? "any weapon" : withArticle(metal + "weapon");
    std::string words = withArticle(metal + names[0]);
    for (std::size_t i = 1; i < names.size(); ++i) words += (i + 1 == names.size() ? " or " : ", ") + names[i];
    return words;
}

// The first four kinds are whole sentences and return at once, so a rule with one of them has its
// other fields left untold. Everything else is pieced together from the parts the rule sets.
std::string conditionInWords(const UnlockCondition& c) {
    if (c.byMines) return "Finish a run in the Shallow Mine.";
    if (c.minSellTotal > 0) return "Make a single sale of " + wholeNumber(c.minSellTotal) + " gold or more.";
    if (c.minRenownAfter > 0) return "Reach " + wholeNumber(c.minRenownAfter) + " renown with a sale.";
    if (c.minGoldAfter > 0) return "Hold " + wholeNumber(c.minGoldAfter) + " gold after a sale.";
    std::string words = "Sell " + whatIsSold(c);
    // Qualities count from 1 and the table from 0, so quality 3 reads metals[2]. A minimum of 1
    // excludes no metal and is not mentioned.
    if (c.minMetalQuality > 1)
        words += " of " + metalName(catalogue::metals[static_cast<std::size_t>(c.minMetalQuality - 1)].code) +
                 " or a finer metal";
    // Nothing lies above the top grade, so "or better" is dropped there.
    if (c.minGrade > 0)
        words += " of grade " + std::string(gradeLetter(c.minGrade)) + (c.minGrade < catalogue::MaxGradeQuality ? " or better" : "");
    if (c.minStone > 0) {
        const StoneInfo& stone = catalogue::stones[static_cast<std::size_t>(c.minStone - 1)];
        words += std::string(c.minGrade > 0 ? "," : "") + " sharpened with " + std::string(stone.firstWord) + " " + std::string(stone.secondWord) +
                 " or a finer stone";
    }
    if (const MarketInfo* m = marketOn(c.screen)) words += " at the " + titleCase(m->title);
    if (c.allWishes) words += ", meeting all of the client's wishes";
    return words + ".";
}

// Whether past sales by type and metal say anything about the rule; one that names only weapon
// types has no such progress to show.
bool asksForGrade(const UnlockCondition& c) { return c.minGrade > 0 || !c.metal.empty() || c.minMetalQuality > 1; }

// An empty first place means that any type will do.
bool typeFits(const UnlockCondition& c, std::string_view type) {
    return c.types[0].empty() || std::find(c.types.begin(), c.types.end(), type) != c.types.end();
}

// The best grade sold of what the rule asks for, by type and metal; -1 when none.
int bestOfWhatIsAsked(Game& game, const UnlockCondition& c, int& finestMetal) {
    auto batch = game.save().batch(game.state());
    int best = -1;
    finestMetal = 0;
    for (const WeaponType& t : catalogue::types) {
        if (!typeFits(c, t.code)) continue;
        for (const Metal& m : catalogue::metals) {
            if (!c.metal.empty() && m.code != c.metal) continue;
            const int grade = bestGrade(batch, game.state(), t.code, m.code);
            if (grade < 0) continue;
            finestMetal = std::max(finestMetal, m.quality);
            if (m.quality >= c.minMetalQuality) best = std::max(best, grade);
        }
    }
    return best;
}

// A total the next sale is tested against: reached already, any sale brings the unlock.
std::string countingUp(const std::string& what, double have, double need) {
    const std::string figures = what + " " + wholeNumber(have) + " of " + wholeNumber(need);
    return have >= need ? figures + ": your next sale brings it." : figures + ".";
}

// Seconds appear only below one minute, and what is left over is cut: 7325 gives 2 hours, and 122
// % 60 = 2 minutes, so "2 h 2 min".
std::string timeInWords(double seconds) {
    const long total = static_cast<long>(seconds);
    const long hours = total / 3600, minutes = total / 60 % 60;
    if (hours > 0) return std::to_string(hours) + " h " + std::to_string(minutes) + " min";
    if (minutes > 0) return std::to_string(minutes) + " min";
    return std::to_string(total) + " s";
}

}  // namespace

std::vector<std::string> requirementLines(const UnlockRule& rule, double scale) {
    if (const MarketInfo* m = marketOpenedBy(rule)) {
        std::string joined;
        // The market's lines are joined and wrapped anew, so the breaks follow the reader's text
        // scale instead of the stored lines. An empty line adds at most a space, which wrapped
        // drops.
        for (std::string_view l : m->requirement) joined += (joined.empty() ? "" : " ") + std::string(l);
        return wrapped(joined, scale);
    }
    return wrapped(conditionInWords(rule.when), scale);
}

// Tests the totals in the same order as conditionInWords, so the progress shown belongs to the
// condition told.
std::string nearness(Game& game, const UnlockRule& rule) {
    const GameState& s = game.state();
    const UnlockCondition& c = rule.when;
    if (c.minSellTotal > 0)
        return "Best sale so far " + wholeNumber(s.BestSale) + " of " + wholeNumber(c.minSellTotal) + ".";
    if (c.minRenownAfter > 0) return countingUp("Renown", s.Renown, c.minRenownAfter);
    if (c.minGoldAfter > 0) return countingUp("Gold", s.Gold, c.minGoldAfter);
    std::string near;
    if (c.minStone > 0) {
        // Clamped to 1 to 9 before 1 is taken off, so a Stone of 0 shows the first stone instead
        // of reading before the table.
        const StoneInfo& stone = catalogue::stones[static_cast<std::size_t>(std::clamp<int>(s.Stone, 1, 9) - 1)];
        near = "Stone in use " + std::string(stone.firstWord) + " " + std::string(stone.secondWord) + ".";
    }
    // Best grades are looked up by type and metal, not by market, so a rule tied to a screen gets
    // at most the stone line.
    if (!asksForGrade(c) || !c.screen.empty()) return near;
    int finestMetal = 0;
    const int best = bestOfWhatIsAsked(game, c, finestMetal);
    if (c.minGrade == 0 && c.minMetalQuality > 1) {
        // Must come before the next line, which would otherwise read metals at -1.
        if (finestMetal == 0) return "None sold yet.";
        return "Finest metal so far " + metalName(catalogue::metals[static_cast<std::size_t>(finestMetal - 1)].code) + ".";
    }
    const std::string grade = best < 0 ? "None sold yet." : "Best so far grade " + std::string(gradeLetter(best)) + ".";
    return near.empty() ? grade : near + " " + grade;
}

std::vector<Page> pages(Game& game, double scale) {
    const GameState& s = game.state();
    // The room left for lines, rounded down. At scale 1 it is 706 - 84 - 24 - 44 = 554, and 554 /
    // 26 gives 21 lines; at scale 1.5 it is 532 / 39, so 13.
    const auto linesPerPage = static_cast<std::size_t>(
        (LedgerPager::Foot - LedgerPager::Top - LedgerPager::BoardFoot - LedgerPager::TitleGap * scale) /
        (LedgerPager::LineGap * scale));
    std::vector<Page> made;
    // Blocks of lines kept together, a blank line between two on a page; one
    // that would pass the board's foot starts the next page under the same title.
    auto add = [&](const std::string& title, std::vector<PageLine> block) {
        // The 1 is the blank line between blocks: with 21 lines to a page, a page holding 12 takes
        // a block of 8 but not of 9. A new title also starts a new page.
        if (made.empty() || made.back().title != title ||
            made.back().lines.size() + 1 + block.size() > linesPerPage)
            made.push_back({title, {}});
        // Taken after the push_back, which may move the pages and leave an earlier reference
        // dangling.
        std::vector<PageLine>& lines = made.back().lines;
        if (!lines.empty()) lines.push_back({""});
        lines.insert(lines.end(), block.begin(), block.end());
    };
    add("Ledger", {{"Sales", false, wholeNumber(s.Sales)},
                   {"Gold earned", false, wholeNumber(s.GoldEarned)},
                   {"Best sale", false, wholeNumber(s.BestSale) + " gold"},
                   {"Time played", false, timeInWords(playSeconds(game))},
                   {"Revivals", false, wholeNumber(s.Revivals)},
                   {"Unlocks", false, wholeNumber(s.TotalUnlocks) + " of " + std::to_string(unlocks::total())}});
    std::vector<PageLine> forgedLines{{"Weapons forged", true}};
    {
        // The inner braces end this batch before the loop over the rules, where nearness may open
        // batches of its own.
        auto batch = game.save().batch(s);
        for (const WeaponType& t : catalogue::types)
            forgedLines.push_back({std::string(t.displayName), false, wholeNumber(forged(batch, s, t.code))});
    }
    add("Ledger", std::move(forgedLines));

    bool anyMissing = false;
    for (const UnlockRule& rule : unlocks::rules()) {
        if (s.*rule.flag != 0) continue;
        anyMissing = true;
        // Goal, requirement and progress form one block, so a page break cannot part a goal from
        // what it asks.
        std::vector<PageLine> lines;
        for (std::string& l : wrapped(std::string(rule.goal), scale)) lines.push_back({std::move(l), true});
        for (std::string& l : requirementLines(rule, scale)) lines.push_back({std::move(l)});
        if (std::string near = nearness(game, rule); !near.empty())
            for (std::string& l : wrapped(near, scale)) lines.push_back({std::move(l)});
        add("Still to unlock", std::move(lines));
    }
    if (!anyMissing) add("Still to unlock", {{"Everything is unlocked."}});
    return made;
}

void installLedgerScreen(Game& game) {
    // The text factor is read whenever the screen is built, and the pager keeps it until the
    // screen is built again.
    game.contents().add("ledger", [](Game& g, Runtime& rt) { rt.create<LedgerPager>(g, text_size::factor(g)); });
    installPlayClock(game);
}

}  // namespace ew::ledger

namespace ew {

using namespace board_palette;

namespace {
// A line too long for the board shrinks rather than wraps over the next.
DrawText fitted(DrawText t) {
    t.fit = true;
    return t;
}
}  // namespace

LedgerPager::LedgerPager(Game& game, double scale) : GameObject(game, "ledgerPager"), scale_(scale) { layer = 1; }

void LedgerPager::onCreate() {
    pages_ = ledger::pages(game(), scale_);
    // Decided once, on opening: a single page gets no button to turn it.
    if (pageCount() > 1) rt().create<LedgerMoreButton>(game());
}

void LedgerPager::nextPage() {
    // Read again: the page shows the figures as they are now.
    pages_ = ledger::pages(game(), scale_);
    // Wraps to the first page after the last, by the count just read; max keeps the remainder from
    // dividing by zero.
    page_ = (page_ + 1) % std::max(1, pageCount());
}

void LedgerPager::onDraw(DrawList& list) {
    // Has to precede the index below, which would be -1 without pages.
    if (pages_.empty()) return;
    const ledger::Page& p = pages_[static_cast<std::size_t>(std::min(page_, pageCount() - 1))];
    using settings_layout::BoardW, settings_layout::BoardX;
    const double titleGap = TitleGap * scale_, lineGap = LineGap * scale_;
    // The board is only as tall as its lines need. A full page of 21 at scale 1 is 44 + 546 + 24 =
    // 614 high and ends at 698, within Foot.
    const double height = titleGap + lineGap * static_cast<double>(p.lines.size()) + BoardFoot;
    list.rect({BoardX, Top, BoardW, height, Board, BoardLow, Rim, 3, 18});
    list.text(fitted({p.title, 240, Top + titleGap / 2 + 6, 26, Ember, Align::Centre, VAlign::Middle, BoardW - 40, "title"}));
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        const ledger::PageLine& l = p.lines[i];
        // The blank line between blocks draws nothing but keeps its place, since y is worked out
        // from i.
        if (l.text.empty()) continue;
        const double y = Top + titleGap + lineGap * (static_cast<double>(i) + 0.5) + 12;
        if (!l.value.empty()) {
            // A figure: its name from the left, its value to the right, as a ledger's columns.
            const double half = (BoardW - 48) / 2;
            list.text(fitted({l.text, BoardX + 24, y, 17, Parchment, Align::Left, VAlign::Middle, half, "sans"}));
            list.text(fitted({l.value, BoardX + BoardW - 24, y, 17, Ember, Align::Right, VAlign::Middle, half, "sans"}));
            continue;
        }
        list.text(fitted({l.text, 240, y, l.heading ? 20.0 : 17.0, l.heading ? Ember : Parchment, Align::Centre,
                          VAlign::Middle, BoardW - 40, l.heading ? "title" : "sans"}));
    }
    if (pageCount() > 1)
        list.text({"Page " + std::to_string(page_ + 1) + " of " + std::to_string(pageCount()), 240,
                   settings_layout::MoreY, 19, Parchment, Align::Centre, VAlign::Middle, 200, "sans"});
}

LedgerMoreButton::LedgerMoreButton(Game& game) : Button(game, "moreButton") {
    sprite = "moreButton";
    x = settings_layout::MoreX;
    y = settings_layout::MoreY;
    layer = 10;
}

void LedgerMoreButton::onCreate() { fitToSprite(*this); }

void LedgerMoreButton::act() {
    // The button holds no pointer to the pager and looks it up at each press; without one, the
    // press does nothing.
    if (LedgerPager* pager = rt().firstOf<LedgerPager>()) pager->nextPage();
}

}  // namespace ew
