#pragma once
#include <string>

#include "core/button.h"

namespace ew {

class ScreenContents;

// The strip behind the two tabs: frame 0 on the gem seller, 1 on the importer.
class DocksTabs final : public GameObject {
public:
    DocksTabs(Game& game, int frame);
};

// A tab: on its own screen frame 0 and idle, on the other frame 1 and a way there.
class DocksTab final : public Button {
public:
    DocksTab(Game& game, std::string kind, std::string target, double x, double y);
    void onCreate() override;
    void onReleaseAnywhere() override;
    void onDraw(DrawList& list) override;

protected:
    bool canAct() override;
    void act() override;

private:
    bool here() const;
    std::string target_;
};

namespace forge {
// The gem seller and the importer, with their tabs.
void installDocks(ScreenContents& contents);
}  // namespace forge

}  // namespace ew
