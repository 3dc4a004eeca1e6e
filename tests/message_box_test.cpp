// Message boxes over a screen: what they silence, what each button clears and
// removes, the gem payment, the information paragraphs and the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/groups.h"
#include "core/info_texts.h"
#include "core/message_box.h"
#include "core/navigation.h"
#include "core/page_box.h"
#include "harness.h"

namespace ew {
namespace {

using test::Scene;
using test::SceneOptions;

// The starting state of every test on the Boxes fixture. Gold and gems are not set here, yet
// several tests count on the scene starting with 100 gold and 10 gems; setting them here would
// change those expectations.
SceneOptions seasoned() {
    SceneOptions o;
    o.configIni = "[game]\ntutorial=22\nfirsttimemines=0\nfirsttimeshop=0\nfirsttimedocks=0\n";
    return o;
}

// A shop item: counts the taps it acts on.
class Item final : public Button {
public:
    // Membership of shoppyButtons is what lets a plain OK box silence this item. Sign joins no
    // group, and comparing the two tells a box that silences the shop's items from one that
    // silences everything.
    Item(Game& game, double px, double py) : Button(game, "testItem") {
        x = px;
        y = py;
        w = h = 80;
        joinGroup("shoppyButtons");
    }
    // Counts calls of act and not raw presses, so a tap that meets a silenced item leaves it
    // unchanged.
    int acts = 0;

protected:
    void act() override { ++acts; }
};

// Something behind a box that is not one of the items.
class Sign final : public Button {
public:
    // It stands at a fixed place and does nothing when tapped; the tests read only its Active. It
    // stays awake behind an OK or an information box, and is silenced by an OK / Cancel box.
    explicit Sign(Game& game) : Button(game, "testSign") {
        x = 400;
        y = 150;
        w = h = 60;
    }

protected:
    void act() override {}
};

// Holds one running scene and shortcuts into its game and runtime. A test that never calls show
// stays on the screen where the scene starts, which is the anvil screen named smith, and several
// tests below rely on that.
class Boxes : public ::testing::Test {
protected:
    Boxes() : s(seasoned()) { s.startUp(); }
    // It has to return void because ASSERT_EQ leaves the function by a plain return. That ends
    // show alone: a calling test carries on after the failure has been recorded.
    void show(const std::string& screen) {
        rt().gotoScreen(screen);
        s.ok("frames 1");
        ASSERT_EQ(s.screen(), screen);
    }
    Game& game() { return s.session().game; }
    Runtime& rt() { return s.session().runtime; }
    // Places an item at the very spot of another object, so that one tap falls on both. The object
    // must already exist, so the box has to be opened first; an item made this late is also not
    // reached by the silencing that the box did on opening.
    Item& itemUnder(const char* kind) {
        Object* o = rt().find(kind);
        return rt().create<Item>(game(), o->x, o->y);
    }
    std::vector<std::string> texts() { return s.ok("texts")["texts"].get<std::vector<std::string>>(); }
    bool hasText(const std::string& t) {
        auto all = texts();
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    // Counts in the draw list, so a frame has to run after a change before the number means
    // anything. The type test comes first in the condition, as only sprite commands have a name to
    // compare.
    int spriteCount(const std::string& name) {
        int n = 0;
        for (const DrawCommand& c : rt().drawList().commands())
            if (auto* sp = std::get_if<DrawSprite>(&c); sp && sp->name == name) ++n;
        return n;
    }
    bool drawsSprite(const std::string& name) { return spriteCount(name) > 0; }
    Scene s;
};

TEST_F(Boxes, AnOkBoxOverTheShopSilencesTheItemsAndTheClosingReleaseDoesNotReachThem) {
    show("shop2");
    Item& elsewhere = rt().create<Item>(game(), 240, 650);
    Sign& sign = rt().create<Sign>(game());
    openOkBox(game(), "Requires", "5000 Renown", "");
    EXPECT_EQ(elsewhere.Active, 0);
    EXPECT_EQ(sign.Active, 1);
    s.ok("tap testItem");
    EXPECT_EQ(elsewhere.acts, 0);

    // An item under the OK button that hears the release after it and looks
    // at Active only then.
    Item& under = itemUnder("okButton");
    // Silenced by hand, since it was created after the box. If the OK button woke the items during
    // its own release, this one would find itself active when the same release reached it and
    // would act. Zero acts therefore shows that the waking waits until the release is over.
    under.Active = 0;
    under.activeOnPress = false;
    s.ok("press okButton");
    s.ok("release okButton");
    EXPECT_EQ(under.acts, 0);
    EXPECT_EQ(rt().count("okBox"), 0u);
    EXPECT_EQ(rt().count("okButton"), 0u);
    EXPECT_EQ(s.text("OKBoxText2"), "");

    // From the next frame on the items react again.
    s.ok("tap testItem 1");
    // The index counts from 0, so testItem 1 is the second one created, the item under the button,
    // while testItem alone reaches the first.
    EXPECT_EQ(under.acts, 1);
    s.ok("tap testItem");
    EXPECT_EQ(elsewhere.acts, 1);
}

// Wherever a box stands, the tap on its button is the box's alone: the sign
// beneath the button hears neither the press nor the release.
TEST_F(Boxes, ABoxButtonNeverActsOnTheSignUnderIt) {
    // The opening step is a function because the boxes come up in different ways: two cases call
    // an opener, while the rescue case only changes the state.
    struct Case {
        const char* what;
        const char* screen;
        std::function<void()> open;
        const char* button;
        const char* sign;
    };
    // With neither gold nor copper bars left, the blacksmith screen brings up its rescue box by
    // itself. That takes a frame, which is why the loop runs one after open and before it looks
    // for the button.
    const Case cases[] = {
        {"the rescue over Workshop", "blacksmith",
         [&] {
             s.gs().Gold = 0;
             s.gs().CopperBar = 0;
         },
         "okButton", "workshopButton"},
        {"an OK box over Docks", "merchantDistrict", [&] { openOkBox(game(), "a", "b", "c"); }, "okButton",
         "docksButton"},
        {"an info box over Town", "merchantDistrict", [&] { openInfoBox(game(), "firstbonus"); }, "okInfoButton",
         "townButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show(c.screen);
        c.open();
        s.ok("frames 1");
        Object* button = rt().find(c.button);
        Object* sign = rt().find(c.sign);
        ASSERT_TRUE(button && sign);
        // The whole test hangs on this overlap. If a sign or a button were moved, the tap would
        // miss the sign anyway and the checks below would pass without proving anything.
        ASSERT_TRUE(sign->contains(button->x, button->y)) << "the button stands over the sign";
        s.ok(std::string("tap ") + c.button);
        // Had the sign heard the tap, it would have led to another screen. The frames give such a
        // change time to happen before the screen is compared.
        s.ok("frames 2");
        EXPECT_EQ(s.screen(), c.screen);
        EXPECT_TRUE(rt().group(groups::BoxFrame).empty()) << "the box closed";
        EXPECT_EQ(sign->Active, 1) << "and the sign answers again";
    }
}

TEST_F(Boxes, TheOkBoxShowsTheRenownLineOnlyWhenAskedTo) {
    show("shop2");
    MessageBox& box = openOkBox(game(), "You need", "more renown", "for this upgrade");
    s.ok("frames 1");
    EXPECT_FALSE(hasText("5000"));
    // The same icon may be drawn elsewhere on the screen, so the count before the line is added
    // serves as the base, and exactly one more is expected afterwards.
    const int barIcons = spriteCount("iconRenown");
    showRenownLine(box, 5000);
    s.ok("frames 1");
    for (const char* line : {"You need", "more renown", "for this upgrade", "5000"}) EXPECT_TRUE(hasText(line)) << line;
    EXPECT_EQ(spriteCount("iconRenown"), barIcons + 1);
    EXPECT_EQ(box.ShowRenown, 1);
    EXPECT_EQ(box.Renown, 5000);
}

// Unlike the plain OK box, this one silences the sign and the back button along with the items.
// Cancel wakes them directly, with no further frame asked for, whereas the release of a plain OK
// puts the waking off.
TEST_F(Boxes, AConfirmationSilencesEverythingAndCancelWakesItAtOnceAndClearsThePendingSpend) {
    show("shop1");
    Item& item = rt().create<Item>(game(), 240, 650);
    Sign& sign = rt().create<Sign>(game());
    // The shop's pending spend, forgotten by the clean-up it gives every Cancel.
    s.gs().ShopSubtotal = 120;
    // The clean-up is registered once with the game's boxes and not with a particular box, so the
    // box opened below needs no knowledge of the subtotal.
    game().boxes().addCancelCleanup([](Game& g) { g.state().ShopSubtotal = 0; });
    openOkCancelBox(game(), "Spend 120 G", "on these bars?", "");
    EXPECT_EQ(item.Active, 0);
    EXPECT_EQ(sign.Active, 0);
    EXPECT_EQ(rt().find("backButton")->Active, 0);

    s.ok("tap cancelButton");
    EXPECT_EQ(item.Active, 1);
    EXPECT_EQ(sign.Active, 1);
    EXPECT_EQ(s.num("ShopSubtotal"), 0);
    EXPECT_EQ(s.text("OKBoxText1"), "");
    for (const char* kind : {"okCancelBox", "okButton", "cancelButton"}) EXPECT_EQ(rt().count(kind), 0u) << kind;
    EXPECT_EQ(s.num("Gold"), 100);
}

// The tag furnacefinish is one the game knows by itself, since this fixture installs none and an
// unknown tag is refused. Opening the box only notes the tag and the amount. The gems are taken by
// the box's own OK, so Cancel has nothing to pay back.
TEST_F(Boxes, CancelOnAGemBoxLeavesTheGemsAndForgetsThePayment) {
    show("furnace");
    openGemUseBox(game(), "Spend 3 gems", "to finish now?", "", "furnacefinish", 3);
    EXPECT_EQ(s.text("GemUse"), "furnacefinish");
    s.ok("tap cancelButton");
    EXPECT_EQ(s.num("Gems"), 10);
    EXPECT_EQ(s.ini("resources", "gems"), "10");
    EXPECT_EQ(s.text("GemUse"), "");
    EXPECT_EQ(s.num("GemUseAmount"), 0);
    EXPECT_EQ(rt().count("gemUseBox"), 0u);
    EXPECT_EQ(rt().count("gemOkButton"), 0u);
}

// Nothing hands this object to the box. It is only present on the screen as a BoxOwner of kind
// loadButton, and Cancel has to find it there.
class LoadButtonStub final : public GameObject, public BoxOwner {
public:
    explicit LoadButtonStub(Game& game) : GameObject(game, "loadButton") {}
    void boxCancelled() override {
        LoadPushed = 0;
        WindowOpened = 0;
    }
    // Both start at 1, as if the button had been pushed and its window were open, so the zeros in
    // the test can come only from boxCancelled.
    int LoadPushed = 1, WindowOpened = 1;
};

TEST_F(Boxes, CancelTellsTheCloudLoadButtonItsBoxIsGone) {
    show("settings");
    LoadButtonStub& load = rt().create<LoadButtonStub>(game());
    openOkCancelBox(game(), "Load the copy", "from the cloud?", "");
    s.ok("tap cancelButton");
    EXPECT_EQ(load.LoadPushed, 0);
    EXPECT_EQ(load.WindowOpened, 0);
}

// An effect installed on the scene's game.
class GemUses : public Boxes {
protected:
    // The Boxes constructor has already started the scene when this body runs, so the game is
    // there to receive the effect. The effect captures this, and the counters it writes live in
    // the same fixture as the scene that calls it.
    GemUses() {
        game().boxes().addGemUse("testuse", [this](Game& g) {
            ++effects;
            // Noting the gems inside the effect shows the order of payment: 10 - 4 = 6 is seen
            // only if the gems are taken first. The starting value -1 would show that the effect
            // never ran.
            gemsSeen = g.state().Gems;
        });
    }
    int effects = 0;
    double gemsSeen = -1;
};

TEST_F(GemUses, AKnownTagPaysTheGemsRunsItsEffectAndClosesTheBox) {
    show("importer");
    Item& item = rt().create<Item>(game(), 240, 650);
    openGemUseBox(game(), "Spend 4 gems", "on an enhancement?", "", "testuse", 4);
    s.ok("tap gemOkButton");
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(gemsSeen, 6);
    EXPECT_EQ(s.num("Gems"), 6);
    EXPECT_EQ(s.ini("resources", "gems"), "6");
    EXPECT_EQ(s.text("GemUse"), "");
    EXPECT_EQ(s.num("GemUseAmount"), 0);
    EXPECT_EQ(item.Active, 1);
    for (const char* kind : {"gemUseBox", "gemOkButton", "cancelButton"}) EXPECT_EQ(rt().count(kind), 0u) << kind;
}

// The refusal must come before anything is changed: no box, no button, no noted tag and no gems
// gone. TestUse differs from the installed testuse only in its capitals, so tags are compared by
// exact case.
TEST_F(GemUses, AnUnknownTagIsRefusedWhenTheBoxOpens) {
    show("importer");
    for (const char* tag : {"", "bogus", "TestUse"}) {
        EXPECT_THROW(openGemUseBox(game(), "Spend 4 gems", "", "", tag, 4), std::invalid_argument) << tag;
        EXPECT_EQ(rt().count("gemUseBox"), 0u) << tag;
        EXPECT_EQ(rt().count("gemOkButton"), 0u) << tag;
        EXPECT_EQ(s.text("GemUse"), "") << tag;
        EXPECT_EQ(s.num("Gems"), 10) << tag;
        EXPECT_EQ(effects, 0) << tag;
    }
}

struct OkCase {
    const char* screen;
    const char* purpose;
    bool confirm;  // an OK / Cancel box rather than a plain OK box
    bool runs;
};

// GoogleTest finds this overload by the type's own namespace and uses it to describe the
// parameter, so a failing case reads as a sentence and not as a dump of bytes.
void PrintTo(const OkCase& c, std::ostream* os) {
    *os << (c.confirm ? "OK / Cancel box" : "OK box") << " of purpose \"" << c.purpose << "\" on " << c.screen;
}

// Replaces the real work behind an OK by a note of which purpose ran. The steps are installed in
// the constructor, before a box is opened, because a purpose that no step was given for is refused
// at opening.
class OkSteps : public Boxes, public ::testing::WithParamInterface<OkCase> {
protected:
    // Steps as the mines and the furnace give them, each bound to its screens.
    OkSteps() {
        const std::vector<std::string> mines(mineScreens().begin(), mineScreens().end());
        // Each purpose is bound to a list of screens; claimIntro gets all the mine screens and the
        // other two get one each. The lambda takes its own std::string copy of the purpose, as it
        // runs long after this loop is over.
        for (auto [purpose, screens] : {std::pair{"mineEntry", std::vector<std::string>{"mines"}},
                                        std::pair{"smelt", std::vector<std::string>{"furnace"}},
                                        std::pair{"claimIntro", mines}})
            game().boxes().addOkStep(purpose, screens, [this, p = std::string(purpose)](Game&) { ran.push_back(p); });
    }
    std::vector<std::string> ran;
};

TEST_P(OkSteps, TheScreensStepRunsOnlyForTheBoxThatSetItUp) {
    const OkCase c = GetParam();
    show(c.screen);
    // A mine opens its own claim's box on arrival; only the box made here is tried.
    rt().removeAll("okBox");
    // Box and button are separate objects, so both have to be removed. A button left behind would
    // be hit by the tap below in place of the one under test.
    rt().removeAll("okButton");
    s.ok("frames 1");
    if (c.confirm) openOkCancelBox(game(), "Spend 50 G", "to enter these mines?", "", c.purpose);
    else openOkBox(game(), "Gems bought", "", "", c.purpose);
    s.ok("tap okButton");
    // Comparing the whole list asks for two things at once: the step ran exactly once, and no step
    // of another purpose ran with it.
    if (c.runs) EXPECT_EQ(ran, std::vector<std::string>{c.purpose});
    else EXPECT_TRUE(ran.empty());
    EXPECT_EQ(rt().count("okButton"), 0u);
}

// A step needs both its purpose and one of its screens. A box for smelt opened on mines is
// accepted, since the purpose is known, but its OK runs nothing; the same holds for mineEntry in
// town. The kind of box makes no difference: mineEntry runs from the confirmation and from the
// plain OK box alike.
INSTANTIATE_TEST_SUITE_P(
    Screens, OkSteps,
    ::testing::Values(OkCase{"mines", "mineEntry", true, true},
                      OkCase{"mines", "mineEntry", false, true},
                      OkCase{"mines", "", false, false},
                      OkCase{"mines", "smelt", true, false},
                      OkCase{"town", "mineEntry", true, false},
                      OkCase{"furnace", "smelt", true, true},
                      OkCase{"furnace", "", false, false},
                      OkCase{"smallCave", "claimIntro", false, true},
                      OkCase{"arcaneCrater", "claimIntro", false, true},
                      OkCase{"arcaneCrater", "", false, false},
                      OkCase{"shop2", "claimIntro", false, false}));

TEST_F(Boxes, OkOnTheAnvilWakesEverythingTheApprenticesReportSilenced) {
    Sign& sign = rt().create<Sign>(game());
    // Stands in for what happens around the report: everything is asleep before the box opens, the
    // sign included, so OK has to wake more than the box itself could have silenced.
    setAllActive(rt(), 0);
    openOkAvatarBox(game(), "Your apprentice", "sharpened the blade", "by 300");
    s.ok("frames 1");
    EXPECT_TRUE(drawsSprite("apprenticePortrait"));
    s.ok("tap okButton");
    EXPECT_EQ(sign.Active, 1);
    EXPECT_EQ(rt().find("backButton")->Active, 1);
    EXPECT_EQ(rt().count("okAvatarBox"), 0u);
}

// The information box is opened first and stays up under the report. Waking the screen at the
// first OK would leave its buttons live behind a box, so the waking is left to the last one
// closed.
TEST_F(Boxes, OkOnTheAnvilLeavesItSilentWhileAnotherBoxIsUp) {
    openInfoBox(game(), "firstbonus");
    openOkAvatarBox(game(), "Your apprentice", "sharpened the blade", "by 300");
    s.ok("frames 1");
    s.ok("tap okButton");
    s.ok("frames 2");
    EXPECT_EQ(rt().count("infoBox"), 1u);
    EXPECT_EQ(rt().find("backButton")->Active, 0);
    s.ok("tap okInfoButton");
    EXPECT_EQ(rt().find("backButton")->Active, 1);
}

// Opens a gem box from the very release that closes an OK box: a control on
// the box, as the OK is, since nothing under a box hears its taps.
class Opener final : public GameObject {
public:
    // Takes the place and the layer of the button it covers, so that the same release reaches
    // both.
    Opener(Game& game, const Object& under) : GameObject(game, "testOpener") {
        x = under.x;
        y = under.y;
        w = h = 40;
        layer = under.layer;
    }
    void onRelease() override { openGemUseBox(game(), "Spend 2 gems", "", "", "clientreset", 2); }
};

// Closing the OK box leaves a waking of the items still to come, and the gem box opens before that
// happens. The late waking must not undo the new box's silence. The two frames give it time to run
// before the item is checked and tapped.
TEST_F(Boxes, ABoxOpenedAsAnOkBoxClosesStaysModal) {
    show("shop2");
    Item& item = rt().create<Item>(game(), 240, 700);
    openOkBox(game(), "Unlocked!", "", "");
    rt().create<Opener>(game(), *rt().find("okButton"));
    s.ok("tap okButton");
    s.ok("frames 2");
    EXPECT_EQ(rt().count("gemUseBox"), 1u);
    EXPECT_EQ(item.Active, 0);
    s.ok("tap testItem");
    EXPECT_EQ(item.acts, 0);
}

// A box or box control another part puts on the screen, saying by its
// groups which buttons close it.
class Stub final : public GameObject {
public:
    // The groups argument may be left out, which gives an object that belongs to no group and is
    // known by its kind alone.
    Stub(Game& game, std::string kind, std::initializer_list<const char*> groups = {})
        : GameObject(game, std::move(kind)) {
        for (const char* group : groups) joinGroup(group);
    }
};

struct Clears {
    const char* button;
    std::vector<const char*> removed;  // groups
    std::vector<const char*> kept;
};

void PrintTo(const Clears& c, std::ostream* os) { *os << c.button; }

// Built on GemUses and not on Boxes because the gemOkButton case opens its box with the tag
// testuse, which would otherwise be refused.
class WhatEachButtonClears : public GemUses, public ::testing::WithParamInterface<Clears> {};

TEST_P(WhatEachButtonClears, ItRemovesWhatSaysItsClosedByItAndLeavesTheRest) {
    const Clears c = GetParam();
    show("shop2");
    // Each stub uses the name of its group as its kind as well. That is why count, which goes by
    // kind, can be asked with a group name further down.
    for (const auto* groups : {&c.removed, &c.kept})
        for (const char* group : *groups) rt().create<Stub>(game(), group, std::initializer_list<const char*>{group});
    const std::string button = c.button;
    if (button == "okButton") openOkBox(game(), "Unlocked!", "", "");
    if (button == "cancelButton") openOkCancelBox(game(), "Spend 120 G", "on these bars?", "");
    if (button == "gemOkButton") openGemUseBox(game(), "Spend 4 gems", "", "", "testuse", 4);
    if (button == "okInfoButton") openInfoBox(game(), "knifewarning");
    s.ok("tap " + button);
    s.ok("frames 1");
    for (const char* group : c.removed) EXPECT_EQ(rt().count(group), 0u) << group;
    for (const char* group : c.kept) EXPECT_EQ(rt().count(group), 1u) << group;
    EXPECT_EQ(rt().count(button), 0u);
    // The real box has to go too, not only the stubs. Its frame is looked up by group, so one
    // check serves all four kinds of box.
    EXPECT_TRUE(rt().group(groups::BoxFrame).empty());
}

// The four rows together form a full table: each button removes the stub of its own group and
// leaves the other three. A new button with a closing group of its own needs a row here and a
// place in the kept lists of the others.
INSTANTIATE_TEST_SUITE_P(
    Buttons, WhatEachButtonClears,
    ::testing::Values(Clears{"okButton",
                             {groups::ClosedByOk},
                             {groups::ClosedByCancel, groups::ClosedByGemOk, groups::ClosedByInfoOk}},
                      Clears{"cancelButton",
                             {groups::ClosedByCancel},
                             {groups::ClosedByOk, groups::ClosedByGemOk, groups::ClosedByInfoOk}},
                      Clears{"gemOkButton",
                             {groups::ClosedByGemOk},
                             {groups::ClosedByOk, groups::ClosedByCancel, groups::ClosedByInfoOk}},
                      Clears{"okInfoButton",
                             {groups::ClosedByInfoOk},
                             {groups::ClosedByOk, groups::ClosedByCancel, groups::ClosedByGemOk}}));

TEST_F(Boxes, ABoxWithAPurposeNoSubsystemGaveIsRefused) {
    EXPECT_THROW(openOkBox(game(), "Spend 50 G", "", "", "noSuchPurpose"), std::invalid_argument);
    EXPECT_THROW(openOkCancelBox(game(), "Spend 50 G", "", "", "neverGiven"), std::invalid_argument);
    // The purpose is checked before anything is created, so a refused call leaves no stray button
    // on the screen.
    EXPECT_EQ(rt().count("okButton"), 0u);
}

// The box silences a chosen part of the anvil and wakes the same part again. What lies outside is
// left as it was in both directions: the sign stays awake throughout, and the object silenced
// beforehand is still asleep at the end.
TEST_F(Boxes, AnInformationBoxSilencesTheAnvilAndItsOkWakesItAgain) {
    Object& back = *rt().find("backButton");
    Object& grade = *rt().find("gradeDisplay");
    // Outside the box's group: one left awake, one silenced by someone else.
    Sign& awake = rt().create<Sign>(game());
    Object& asleep = rt().create<Stub>(game(), "newWeaponButton");
    asleep.Active = 0;
    openInfoBox(game(), "knifewarning");
    s.ok("frames 1");
    EXPECT_TRUE(hasText(std::string(infoParagraph("knifewarning", 0))));
    EXPECT_EQ(back.Active, 0);
    EXPECT_EQ(grade.Active, 0);
    EXPECT_EQ(awake.Active, 1);

    // A release that began elsewhere leaves the box where it is.
    s.ok("press 240 760");
    // The press fell outside the button, so this release alone must not count as a tap on it. Both
    // the box and the screen stay as they were.
    s.ok("release okInfoButton");
    EXPECT_EQ(rt().count("infoBox"), 1u);
    EXPECT_EQ(s.screen(), "smith");

    s.ok("tap okInfoButton");
    EXPECT_EQ(rt().count("infoBox"), 0u);
    EXPECT_EQ(rt().count("okInfoButton"), 0u);
    EXPECT_EQ(back.Active, 1);
    EXPECT_EQ(grade.Active, 1);
    EXPECT_EQ(asleep.Active, 0);
    EXPECT_EQ(s.screen(), "smith");
}

// A named reason goes before the room: firstbonus gives the same paragraph for room 10 as for room
// 0. The room matters only when no reason is given, and it also decides where the box leads.
TEST(InfoTexts, EveryParagraphIsThereAndEachRoomLeadsOn) {
    for (const char* reason : {"knifewarning", "firstbonus"}) EXPECT_FALSE(infoParagraph(reason, 0).empty()) << reason;
    for (double room : {8.0, 10.0, 14.0}) EXPECT_FALSE(infoParagraph("", room).empty()) << room;
    EXPECT_EQ(infoParagraph("firstbonus", 10), infoParagraph("firstbonus", 0));
    EXPECT_EQ(infoParagraph("", 0), "");
    EXPECT_EQ(infoDestination(8), "mines");
    EXPECT_EQ(infoDestination(10), "shop1");
    EXPECT_EQ(infoDestination(14), "gemSeller");
    EXPECT_EQ(infoDestination(0), "");
}

TEST_F(Boxes, APageShowsItsTextAndItsNextButtonStaysPressedForTheOpener) {
    // At step 22 the mayor does not appear of his own accord, so the portrait found below is due
    // to DrawMayor on a thin page.
    s.gs().TutorialStep = 22;
    s.gs().TutorialText = "Welcome back, smith!";
    TutorialBox& page = openPage(game(), true);
    page.DrawMayor = 1;
    NextButton& next = addNextButton(game(), page);
    s.ok("frames 1");
    EXPECT_TRUE(hasText("Welcome back, smith!"));
    EXPECT_TRUE(drawsSprite("mayorPortrait"));

    // The opener silences the screen; Next answers only once it is woken.
    setAllActive(rt(), 0);
    // Tapped while silenced, Next must not note the press. Otherwise the opener would find Pressed
    // set before it had let the player go on.
    s.ok("tap nextButton");
    EXPECT_EQ(next.Pressed, 0);
    next.Active = 1;
    s.ok("tap nextButton");
    EXPECT_EQ(next.Pressed, 1);

    // Next only records its press and removes nothing. Closing is up to the opener, and this one
    // call takes away the page, its button and the text.
    closePage(game());
    s.ok("frames 1");
    EXPECT_EQ(rt().count("tutorialBox"), 0u);
    EXPECT_EQ(rt().count("nextButton"), 0u);
    EXPECT_EQ(s.text("TutorialText"), "");
}

TEST_F(Boxes, TheMayorStandsAboveThePageOnHisStepsOrWhenAThinPageAsks) {
    struct Case {
        double step;
        bool thin;
        int drawMayor;
        bool mayor;
    };
    // Steps 1 and 21 show him whatever DrawMayor says. At step 22 it takes both a thin page and
    // DrawMayor: the rows with only one of the two draw no portrait.
    for (const Case c : {Case{1, true, 0, true}, Case{21, false, 0, true}, Case{7, false, 0, false},
                         Case{22, true, 1, true}, Case{22, false, 1, false}, Case{22, true, 0, false}}) {
        s.gs().TutorialStep = c.step;
        TutorialBox& page = openPage(game(), c.thin);
        page.DrawMayor = c.drawMayor;
        s.ok("frames 1");
        EXPECT_EQ(drawsSprite("mayorPortrait"), c.mayor) << c.step << " thin " << c.thin;
        // Without this the page of one case would still be drawn in the next, and its portrait
        // could be taken for the new page's.
        closePage(game());
    }
}

}  // namespace
}  // namespace ew
