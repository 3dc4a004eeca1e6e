#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ew {

// A first-visit paragraph: shown on the info screen while NextRoomInfo holds
// its number; its OK leads on to the screen.
struct RoomInfo {
    double number;
    std::string_view screen;
    std::string_view paragraph;
};
const std::vector<RoomInfo>& roomInfos();

// A paragraph an info box shows for its Reason.
struct ReasonInfo {
    std::string_view reason;
    std::string_view paragraph;
};
const std::vector<ReasonInfo>& reasonInfos();

// The reason's paragraph when there is one, else NextRoomInfo's; "" for neither.
std::string_view infoParagraph(const std::string& reason, double nextRoomInfo);
// The screen NextRoomInfo leads on to; "" when it leads nowhere.
std::string_view infoDestination(double nextRoomInfo);

}  // namespace ew
