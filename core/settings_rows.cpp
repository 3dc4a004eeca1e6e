/*
 * Lays the settings rows out on pages and shows one page at a time. settingsPages drops the rows
 * that don't apply and paginate gives the others their place; SettingsPager keeps that result from
 * its creation and calls each row's build function. While building, it notes the serials of the
 * new objects, which is how turning a page knows what to remove.
 */
#include "core/settings_rows.h"

#include <algorithm>
#include <string>

#include "core/board_palette.h"
#include "core/game.h"
#include "core/keeping_row.h"
#include "core/online_row.h"
#include "core/save_transfer_row.h"
#include "core/settings_screen.h"
#include "core/sound_controls.h"
#include "core/sprites.h"
#include "core/text_size.h"

namespace ew {

namespace {

using namespace settings_layout;

using namespace board_palette;

bool onPlatform(const SettingsRow& row, PlatformKind kind) {
    return row.platforms.empty() || std::find(row.platforms.begin(), row.platforms.end(), kind) != row.platforms.end();
}

}  // namespace

// Pages hold pointers to these rows, so the vector has to stay static and unchanged.
std::span<const SettingsRow> settingsRows() {
    // clang-format off
    static const std::vector<SettingsRow> rows{
        {.name = "sound", .height = SoundBoardHeight, .build = buildSoundRow},
        // The cloud copy is kept and loaded on Android only.
        {.name = "cloud", .height = CloudRowHeight, .build = buildCloudRow, .platforms = {PlatformKind::Android},
         .condition = [](Game& g) { return g.services().cloud() != nullptr; }},
        {.name = "transfer", .height = TransferRowHeight, .build = buildTransferRow},
        // After the export row, whose clipboard answers it passes on.
        {.name = "online", .height = OnlineRowHeight, .build = buildOnlineRow,
         .condition = [](Game& g) { return g.services().online() != nullptr; }},
        {.name = "keeping", .height = KeepingRowHeight, .build = buildKeepingRow,
         .condition = [](Game& g) { return g.services().browserStorage() != nullptr; }},
        {.name = "about", .height = AboutRowHeight, .build = buildAboutRow},
        {.name = "text", .height = TextRowHeight, .build = buildTextRow},
    };
    // clang-format on
    return rows;
}

// Three rows of 224 show the rule: two stand at 84 and 318, the third would reach from 552 to 776,
// past Foot at 706, and so opens a second page at 84. The gap under a row doesn't count against
// the foot. A row taller than the band still gets a page, and no rows give no pages.
std::vector<std::vector<PlacedRow>> paginate(std::span<const SettingsRow* const> rows) {
    std::vector<std::vector<PlacedRow>> pages;
    double top = Top;
    for (const SettingsRow* row : rows) {
        if (pages.empty() || (!pages.back().empty() && top + row->height > Foot)) {
            pages.emplace_back();
            top = Top;
        }
        pages.back().push_back({row, top});
        top += row->height + Gap;
    }
    return pages;
}

std::vector<std::vector<PlacedRow>> settingsPages(Game& game) {
    std::vector<const SettingsRow*> shown;
    for (const SettingsRow& row : settingsRows())
        if (onPlatform(row, game.services().kind()) && (!row.condition || row.condition(game))) shown.push_back(&row);
    return paginate(shown);
}

SettingsPager::SettingsPager(Game& game) : GameObject(game, "settingsPager") {}

void SettingsPager::onCreate() {
    pages_ = settingsPages(game());
    build();
    // Made outside build, the button is in no row's list and so outlives the page turn that its
    // own press starts.
    if (pageCount() > 1) rt().create<MoreButton>(game());
}

void SettingsPager::build() {
    shown_.clear();
    if (pages_.empty()) return;
    for (const PlacedRow& placed : pages_[static_cast<std::size_t>(page_)]) {
        std::vector<Object*> before = rt().objects();
        // The last serial serves as a mark, which counts on objects() listing in order of
        // creation; anything above it came from the row built next.
        const std::uint64_t last = before.empty() ? 0 : before.back()->serial();
        placed.row->build(game(), rt(), placed.top);
        Shown s{placed.row->name, placed.top, placed.row->height, {}};
        for (Object* o : rt().objects())
            if (o->serial() > last) s.objects.push_back(o->serial());
        shown_.push_back(std::move(s));
    }
}

// Goes by serial and not by pointer, so an object that has already gone is just not matched. What
// a row's controls made after build isn't listed and stays.
void SettingsPager::removeShown() {
    for (Object* o : rt().objects())
        for (const Shown& s : shown_)
            if (std::find(s.objects.begin(), s.objects.end(), o->serial()) != s.objects.end()) o->destroy();
}

void SettingsPager::nextPage() {
    removeShown();
    // With two pages 0 goes to 1 and back to 0; max keeps the modulo from dividing by zero when
    // there are no pages.
    page_ = (page_ + 1) % std::max(1, pageCount());
    build();
}

void SettingsPager::rebuildPage() {
    removeShown();
    build();
}

void SettingsPager::onDraw(DrawList& list) {
    if (pageCount() < 2) return;
    list.text(textLine("Page " + std::to_string(page_ + 1) + " of " + std::to_string(pageCount()), 240, MoreY, 19,
                       Parchment));
}

MoreButton::MoreButton(Game& game) : Button(game, "moreButton") {
    sprite = "moreButton";
    x = MoreX;
    y = MoreY;
    layer = 10;
}

void MoreButton::onCreate() { fitToSprite(*this); }

void MoreButton::act() {
    if (SettingsPager* pager = rt().firstOf<SettingsPager>()) pager->nextPage();
}

SettingsBoard::SettingsBoard(Game& game, double top, double height, std::string heading, double headingSize)
    : GameObject(game, "settingsBoard"), top_(top), height_(height) {
    layer = 1;
    // Keeps the heading's upper edge about 15 below the board's top at any size: its middle is at
    // 28 for size 26 and at 31 for 32.
    lines_.push_back({std::move(heading), 15 + headingSize / 2, headingSize, true, Align::Centre});
}

void SettingsBoard::addLine(std::string text, double dy, double size, bool heading, Align align) {
    lines_.push_back({std::move(text), dy, size, heading, align});
}

void SettingsBoard::onDraw(DrawList& list) {
    list.rect({BoardX, top_, BoardW, height_, Board, BoardLow, Rim, 3, 18});
    for (const Line& l : lines_) {
        // 240 is the board's middle, 36 + 408 / 2; left-aligned lines start at 60.
        const double x = l.align == Align::Left ? BoardX + 24 : 240;
        // Larger centred words may come nearer the rim before they are made
        // smaller; a line on the left keeps clear of the control beside it.
        const double width = l.align == Align::Centre && text_size::factor(game()) > 1 ? BoardW - 12 : BoardW - 40;
        DrawText t{l.text, x, top_ + l.dy, l.size, l.heading ? Ember : Parchment, l.align, VAlign::Middle,
                   width, l.heading ? "title" : "sans"};
        t.fit = true;  // each line keeps to its row, larger text included
        list.text(t);
    }
}

}  // namespace ew
