/*
 * Keeps the wording of the info screens and boxes in two tables and finds entries by a plain
 * search from the top. A reason text picks from one table, a room number from the other, and that
 * number also gives the screen to go on to. A search that finds nothing returns an empty view
 * instead of failing.
 */
#include "core/info_texts.h"

namespace ew {

// Built on the first call and kept until the program ends. The views point at string literals, so
// they stay valid for callers who hold on to them.
const std::vector<RoomInfo>& roomInfos() {
    static const std::vector<RoomInfo> rooms{
        {8, "mines",
         "The mines cost a bit of gold to enter, but believe me, they pay off! Any ore you dig up can be smelted "
         "into bars at the forge, which works out cheaper than buying bars at the shop, though the metals you "
         "find are somewhat random. Each entrance tells you which metals its mine holds. And keep your eyes "
         "open: now and then a gem turns up in the rock!"},
        {10, "shop1",
         "Welcome to the shop! It has three sections: Metal, Upgrades and Blueprints. Bars cost a little more "
         "here than mining them yourself, but they are ever so convenient. Upgrades will improve your smithy, "
         "and blueprints let you forge new kinds of weapons. Mind you, many of the items must be unlocked "
         "before you can buy them."},
        {14, "gemSeller",
         "Ah, the docks! There are two sections here: the Gem Seller and the Importer. Gems bought with gold "
         "get a little dearer each time you buy them, while gems bought with real money always keep their "
         "price. The Importer brings in special upgrades and resources from faraway lands."},
    };
    return rooms;
}

const std::vector<ReasonInfo>& reasonInfos() {
    static const std::vector<ReasonInfo> reasons{
        {"knifewarning",
         "That knife is coming along nicely! A word of advice, though: the clients at the Rural Commons are "
         "poor farmers who cannot pay for very fine weapons. It is usually best to meet a client's needs; "
         "going beyond them brings less and less in return. Why not go and see whether someone wants to buy?"},
        {"firstbonus",
         "Good news, a daily stone bonus has arrived! Until it runs out, every swipe gives your blade 20 extra "
         "sharpness. It comes once a day, and you can buy more for gems at the Importer. Bonuses stack, too! "
         "Head to the docks to activate it."},
    };
    return reasons;
}

// A reason that is given settles the matter: ("firstbonus", 8) returns the bonus paragraph, and a
// reason not in the table returns "" even with 8 there. Only an empty reason lets 8 pick the
// mines.
std::string_view infoParagraph(const std::string& reason, double nextRoomInfo) {
    if (!reason.empty()) {
        for (const ReasonInfo& r : reasonInfos())
            if (r.reason == reason) return r.paragraph;
        return "";
    }
    // Comparing doubles with == works here because small whole numbers such as 8, 10 and 14 are
    // held exactly.
    for (const RoomInfo& r : roomInfos())
        if (r.number == nextRoomInfo) return r.paragraph;
    return "";
}

// Takes no reason, so the destination depends on the number alone: 14 gives "gemSeller", and a
// number not in the table, such as the field's start of 0, gives "".
std::string_view infoDestination(double nextRoomInfo) {
    for (const RoomInfo& r : roomInfos())
        if (r.number == nextRoomInfo) return r.screen;
    return "";
}

}  // namespace ew
