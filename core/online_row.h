#pragma once
#include <string>

#include "core/button.h"
#include "platform/save_exchange.h"

namespace ew {

class Runtime;

// The Cloud Save panel where the game's own server is configured: linking
// this forge (a code shown large, with a copy button), joining another
// device's with its code, unlinking, the last upload, the load from the
// cloud, the leaderboard's name and what the link is doing.
inline constexpr double OnlineRowHeight = 346;
void buildOnlineRow(Game& game, Runtime& rt, double top);

class OnlinePanel final : public GameObject {
public:
    OnlinePanel(Game& game, double top);
    void onStep() override;
    void onDraw(DrawList& list) override;

    // Reads a code from the clipboard and joins its forge.
    void askForCode();
    void copyCode();
    void fromClipboard(const std::optional<std::string>& text);
    void copied(Clipboard::Put put);
    bool awaitingClipboard() const { return awaiting_ != Awaiting::Nothing; }

private:
    enum class Awaiting { Nothing, Code, Copy };
    double top_;
    bool linked_;
    Awaiting awaiting_ = Awaiting::Nothing;
    std::string note_;
};

// The panel's buttons, each acting only in the state it is shown in.
class OnlineButton final : public Button {
public:
    enum class Does { Link, UseCode, CopyCode, Unlink };
    OnlineButton(Game& game, Does does, double x, double y);
    void onCreate() override;

protected:
    void act() override;

private:
    Does does_;
};

}  // namespace ew
