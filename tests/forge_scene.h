#pragma once
// The anvil scenes share these: a save file with a weapon on the anvil, the
// scene started on it, and the strokes of a finger.
#include <initializer_list>
#include <string>
#include <vector>

#include "core/game.h"
#include "forge/edge_zone.h"
#include "forge/grade_display.h"
#include "forge/stone_display.h"
#include "harness.h"

namespace ew::test {

inline std::string whole(double v) { return std::to_string(static_cast<long long>(v)); }

inline const std::string PastTutorial = "[game]\ntutorial=22\nfirsttimebonus=0\n";

// A player past the tutorial with a weapon stored on the anvil; extra adds
// or overrides keys.
inline std::string storedWeapon(const std::string& type, const std::string& metal, int quality, int edges,
                                double sharp, const std::vector<double>& zones, const std::string& extra = "") {
    std::string ini = PastTutorial + extra + "[weapon]\ntype=\"" + type + "\"\nmaterial=\"" + metal +
                      "\"\nmatquality=" + whole(quality) + "\ngrade=\"F\"\ngradequality=0\nmass=2\n[edges]\nedges=" +
                      whole(edges) + "\nsharp=" + whole(sharp) + "\n";
    for (std::size_t i = 0; i < zones.size(); ++i)
        ini += "e" + whole(double(i + 1)) + "sharp=" + whole(zones[i]) + "\n";
    return ini;
}

inline std::string storedKnife(double sharp, double e1, double e2, const std::string& extra = "") {
    return storedWeapon("knife", "copper", 1, 2, sharp, {e1, e2}, extra);
}

// One stroke of the finger: down on the first zone, across the others, lifted
// on the last; then long enough for the sparks to finish.
inline void swipe(Scene& s, std::initializer_list<int> zones) {
    bool first = true;
    int last = 0;
    for (int z : zones) {
        s.ok((first ? "press edge " : "move edge ") + std::to_string(z));
        first = false;
        last = z;
    }
    s.ok("release edge " + std::to_string(last));
    s.ok("frames 15");
}

// The taps that forge a weapon from the empty anvil, or as far as `upTo`:
// the type screen, the material screen, the metal chosen, the weapon forged.
enum class ForgeTo { TypeScreen = 1, MaterialScreen = 3, MetalChosen = 4, Forged = 5 };
inline void forgeTaps(Scene& s, ForgeTo upTo = ForgeTo::Forged, const std::string& typeButton = "knifeChoose",
                      const std::string& metalButton = "copperBarButtonChoose") {
    const std::string taps[] = {"newWeaponButton", typeButton, "confirmButton", metalButton, "confirmButton"};
    for (int i = 0; i < static_cast<int>(upTo); ++i) s.ok("tap " + taps[i]);
}

// The smith screen started from a save file, its zones ready for hits.
struct Anvil {
    explicit Anvil(std::string ini, SceneOptions options = {}) : scene(withIni(std::move(options), std::move(ini))) {
        scene.startUp();
        scene.ok("seconds 1.1");
    }
    Runtime& rt() { return scene.session().runtime; }
    EdgeZone& zone(std::size_t i) { return *rt().find<EdgeZone>("edge", i); }
    GradeDisplay& grade() { return *rt().find<GradeDisplay>("gradeDisplay"); }
    StoneDisplay& stone() { return *rt().find<StoneDisplay>("stoneDisplay"); }
    std::vector<std::string> texts() { return scene.ok("texts")["texts"].get<std::vector<std::string>>(); }
    bool shows(const std::string& text) {
        for (const std::string& t : texts())
            if (t == text) return true;
        return false;
    }
    Scene scene;

private:
    static SceneOptions withIni(SceneOptions o, std::string ini) {
        o.configIni = std::move(ini);
        return o;
    }
};

}  // namespace ew::test
