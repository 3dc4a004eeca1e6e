#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/button.h"
#include "platform/services.h"

namespace ew {

class Runtime;

// One row of the settings screen: a board with its controls. The rows stack
// top to bottom under the title in table order; one that would pass the foot
// starts the next page, reached with "More".
struct SettingsRow {
    std::string_view name;
    double height = 0;
    // Makes the row's objects, the board's top edge at `top`.
    std::function<void(Game&, Runtime&, double top)> build;
    // The platforms it is shown on; empty: every one.
    std::vector<PlatformKind> platforms{};
    // Shown only while this holds (a cloud to load from, ...); null: always.
    std::function<bool(Game&)> condition{};
};

namespace settings_layout {
// The band the rows fill: under the title, above the back button's row.
inline constexpr double Top = 84, Foot = 706, Gap = 10;
inline constexpr double BoardX = 36, BoardW = 408;
// The "More" button, in the bottom-right corner.
inline constexpr double MoreX = 420, MoreY = 752;
}  // namespace settings_layout

// Every row, in the order they stack.
std::span<const SettingsRow> settingsRows();

// A row placed on a page.
struct PlacedRow {
    const SettingsRow* row = nullptr;
    double top = 0;
};
// The rows shown in this game on their pages: a row that does not fit under
// the one before starts a new page; the first row of a page always stands.
std::vector<std::vector<PlacedRow>> settingsPages(Game& game);
std::vector<std::vector<PlacedRow>> paginate(std::span<const SettingsRow* const> rows);

// Shows one page of rows at a time and remembers which objects each row made.
class SettingsPager final : public GameObject {
public:
    struct Shown {
        std::string_view name;
        double top = 0, height = 0;
        std::vector<std::uint64_t> objects;  // serials of what the row made
    };

    explicit SettingsPager(Game& game);
    void onCreate() override;
    void onDraw(DrawList& list) override;
    // Removes the page shown and builds the next one (the first after the last).
    void nextPage();
    // Builds the page shown again, once a row's state has changed what it holds.
    void rebuildPage();

    int page() const { return page_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::vector<Shown>& shown() const { return shown_; }

private:
    void build();
    void removeShown();
    std::vector<std::vector<PlacedRow>> pages_;
    std::vector<Shown> shown_;
    int page_ = 0;
};

// "moreButton": the next page of settings.
class MoreButton final : public Button {
public:
    explicit MoreButton(Game& game);
    void onCreate() override;

protected:
    void act() override;
};

// A row's board: its frame and the heading at the top.
class SettingsBoard final : public GameObject {
public:
    SettingsBoard(Game& game, double top, double height, std::string heading, double headingSize = 26);
    void onDraw(DrawList& list) override;
    // A line of text centred on the board, `dy` below its top.
    // Left-aligned, it starts at the board's inner margin.
    void addLine(std::string text, double dy, double size = 17, bool heading = false, Align align = Align::Centre);

private:
    struct Line {
        std::string text;
        double dy, size;
        bool heading;
        Align align;
    };
    double top_, height_;
    std::vector<Line> lines_;
};

}  // namespace ew
