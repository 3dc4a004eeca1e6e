#pragma once
// The supply scenes share these: a player past the tutorial and the first
// visits, put on a shop, mine or furnace screen, and the words drawn there.
#include <string>
#include <vector>

#include "core/game.h"
#include "forge_scene.h"
#include "harness.h"

namespace ew::test {

inline const std::string PastFirstVisits = PastTutorial + "firsttimeshop=0\nfirsttimemines=0\nfirsttimedocks=0\n";

struct Supply {
    explicit Supply(const std::string& extra = "", SceneOptions options = {})
        : scene(withIni(std::move(options), PastFirstVisits + extra)) {
        scene.startUp();
    }
    Runtime& rt() { return scene.session().runtime; }
    GameState& gs() { return scene.gs(); }
    Game& game() { return scene.session().game; }

    void go(const std::string& screen) {
        rt().gotoScreen(screen);
        // One frame makes the screen, the next draws it.
        scene.ok("frames 2");
    }
    template <class T = Object>
    T* find(const std::string& kind, std::size_t i = 0) {
        return rt().find<T>(kind, i);
    }
    // Several taps that reach the game between the same two frames, as two
    // fingers or a fast double tap do.
    void tapsInOneFrame(const std::string& kind, int taps) {
        Object* o = rt().find(kind);
        for (int i = 0; i < taps; ++i) {
            rt().touchPress(o->x, o->y);
            rt().touchRelease(o->x, o->y);
        }
        scene.ok("frames 1");
    }
    std::vector<DrawText> drawn() {
        std::vector<DrawText> out;
        for (const DrawCommand& c : rt().drawList().commands())
            if (const auto* t = std::get_if<DrawText>(&c)) out.push_back(*t);
        return out;
    }
    const DrawText* shown(const std::string& text) {
        static DrawText found;
        for (const DrawText& t : drawn())
            if (t.text == text) return &(found = t);
        return nullptr;
    }
    std::vector<std::string> boxLines() {
        return {scene.text("OKBoxText1"), scene.text("OKBoxText2"), scene.text("OKBoxText3")};
    }
    Scene scene;

private:
    static SceneOptions withIni(SceneOptions o, std::string ini) {
        o.configIni = std::move(ini);
        return o;
    }
};

}  // namespace ew::test
