#pragma once
// The trade's scenes share these: a save file with a weapon of a chosen grade
// on the anvil, the walk from the anvil to the markets, and what the clients
// of the shown market want and offer.
#include <ostream>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "forge_scene.h"
#include "market/client.h"
#include "market/markets.h"

namespace ew::test {

// A weapon stored at the bottom of its grade band (the badge reads the grade
// from the sharpness), and the player past the tutorial; extra adds keys.
inline std::string weaponAt(const std::string& type, const std::string& metal, int grade,
                            const std::string& extra = "") {
    const WeaponType* t = catalogue::typeByCode(type);
    const Metal* m = catalogue::metalByCode(metal);
    const double perEdge = catalogue::gradeMinimum(grade, 1, catalogue::hitsPerEdge(m->quality));
    std::string ini = PastTutorial + extra + "[weapon]\ntype=\"" + type + "\"\nmaterial=\"" + metal +
                      "\"\nmatquality=" + whole(m->quality) + "\ngradequality=" + whole(grade) +
                      "\nmass=" + whole(t->bars) + "\n[edges]\nedges=" + whole(t->edges) +
                      "\nsharp=" + whole(perEdge * t->edges) + "\n";
    for (int i = 1; i <= t->edges; ++i) ini += "e" + whole(i) + "sharp=" + whole(perEdge) + "\n";
    return ini;
}

// The scenes' clock is 2026-03-10 14:30:00; the last renewal half an hour
// before it, so that the day's renewal is not due.
inline const std::string RenewedToday = "[time]\nresettime=20260310140000\n";

// A market's four clients stored and not due for renewal: each {type code,
// metal quality, grade quality}.
inline std::string storedClients(int market, const std::vector<std::array<int, 3>>& wishes) {
    std::string ini = RenewedToday + "[market]\nreset" + whole(market) + "=0\n";
    for (std::size_t slot = 0; slot < wishes.size(); ++slot)
        ini += "[client" + whole(market) + "_" + whole(double(slot + 1)) + "]\ntype=" + whole(wishes[slot][0]) +
               "\nmaterial=" + whole(wishes[slot][1]) + "\ngrade=" + whole(wishes[slot][2]) + "\n";
    return ini;
}

struct Wished {
    std::string type, material, grade;
    bool operator==(const Wished&) const = default;
    friend std::ostream& operator<<(std::ostream& o, const Wished& w) {
        return o << w.type << " / " << w.material << " / " << w.grade;
    }
};

inline SceneOptions withIni(std::string ini, SceneOptions o = {}) {
    o.configIni = std::move(ini);
    return o;
}

// A player on the anvil who walks to the markets.
struct Trader {
    explicit Trader(std::string ini, SceneOptions options = {}) : scene(withIni(std::move(ini), options)) {
        scene.startUp();
        scene.ok("frames 2");
    }
    Runtime& rt() { return scene.session().runtime; }
    GameState& gs() { return scene.gs(); }

    // From the anvil or a market through the smithy, the town and the merchant district.
    void toMarkets() {
        if (scene.screen() != "blacksmith") scene.ok("tap backButton");
        for (const char* sign : {"townButton", "merchantDistrictButton", "marketButton"})
            scene.ok(std::string("tap ") + sign);
        ASSERT_EQ(scene.screen(), "market");
    }
    // Into a market from the selection; a frame more for the prices.
    void enter(const MarketInfo& m) {
        scene.ok("tap " + std::string(m.entryButton));
        scene.ok("frames 2");
    }
    void visit(const MarketInfo& m) {
        toMarkets();
        enter(m);
        ASSERT_EQ(scene.screen(), m.screen);
    }
    // Any information box in the way is read and closed.
    void readAnyInfo() {
        while (rt().count("okInfoButton") > 0) {
            scene.ok("tap okInfoButton");
            scene.ok("frames 2");
        }
    }
    Client& client(int slot) { return *rt().find<Client>("client", static_cast<std::size_t>(slot - 1)); }
    std::vector<Wished> wishes() {
        std::vector<Wished> out;
        for (Object* o : rt().all("client")) {
            auto* c = dynamic_cast<Client*>(o);
            out.push_back({c->Type, c->Material, c->Grade});
        }
        return out;
    }
    std::vector<std::string> texts() { return scene.ok("texts")["texts"].get<std::vector<std::string>>(); }
    bool shows(const std::string& text) {
        for (const std::string& t : texts())
            if (t == text) return true;
        return false;
    }
    // The box lines shown, in order.
    std::vector<std::string> boxLines() { return {gs().OKBoxText1, gs().OKBoxText2, gs().OKBoxText3}; }
    void sellTo(int slot) {
        scene.ok("tap client " + whole(slot - 1));
        scene.ok("tap sellButtonSell");
    }
    Scene scene;
};

inline const MarketInfo& market(int number) { return *markets::byNumber(number); }

}  // namespace ew::test
