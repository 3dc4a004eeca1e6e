#pragma once
#include <string_view>

#include "core/game_object.h"
#include "platform/services.h"

namespace ew {

class Runtime;

// The settings row of the web build: whether the browser agreed to keep the
// save, read afresh each frame, as its answer comes after the first save.
inline constexpr double KeepingRowHeight = 128;
void buildKeepingRow(Game& game, Runtime& rt, double top);

// What the row says for each of the browser's answers.
std::string_view keepingText(BrowserStorage::Keeping keeping);

class KeepingLine final : public GameObject {
public:
    KeepingLine(Game& game, double top);
    void onDraw(DrawList& list) override;

private:
    double top_;
};

}  // namespace ew
