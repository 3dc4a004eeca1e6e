// "Larger text" on the settings screen: every text a step larger, none below
// the smallest size, kept in "settings.ini" and read again at the next start.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/text_size.h"
#include "forge_scene.h"
#include "platform/sound_settings_file.h"

namespace ew::test {
namespace {

std::map<std::string, double> sizes(Scene& s) {
    std::map<std::string, double> out;
    for (const DrawCommand& c : s.session().runtime.drawList().commands())
        if (const auto* t = std::get_if<DrawText>(&c)) out[t->text] = t->size;
    return out;
}

void toTextSwitch(Scene& s) {
    s.ok("tap settingsButton");
    for (int page = 0; page < 4 && s.session().runtime.count("largerTextButton") == 0; ++page) s.ok("tap moreButton");
    ASSERT_EQ(s.session().runtime.count("largerTextButton"), 1u);
}

TEST(LargerText, TheSwitchRaisesEveryTextAStepKeepsItInSettingsAndSurvivesARestart) {
    SceneOptions options;
    options.configIni = PastTutorial;
    Scene s(options);
    s.startUp();
    toTextSwitch(s);
    s.ok("frames 1");
    const std::map<std::string, double> before = sizes(s);
    ASSERT_TRUE(before.contains("Larger text"));
    EXPECT_EQ(s.ok("settings")["stored"]["largerText"], false);

    s.ok("tap largerTextButton");
    s.ok("frames 1");
    const std::map<std::string, double> after = sizes(s);
    EXPECT_EQ(s.ok("settings")["stored"]["largerText"], true);
    int compared = 0;
    for (const auto& [text, size] : before)
        if (after.contains(text) && text != "Off" && text != "On") {
            EXPECT_DOUBLE_EQ(after.at(text), std::max(size * text_size::Step, text_size::Smallest)) << text;
            ++compared;
        }
    EXPECT_GT(compared, 5);

    // A new start on the same folder: the anvil's texts come up larger at once.
    s.relaunch();
    s.startUp();
    s.ok("frames 1");
    EXPECT_EQ(s.ok("settings")["applied"]["largerText"], true);
    for (const DrawCommand& c : s.session().runtime.drawList().commands())
        if (const auto* t = std::get_if<DrawText>(&c)) {
            EXPECT_GE(t->size, text_size::Smallest) << t->text;
        }

    toTextSwitch(s);
    s.ok("tap largerTextButton");
    s.ok("frames 1");
    EXPECT_EQ(s.ok("settings")["stored"]["largerText"], false);
    EXPECT_EQ(sizes(s).at("Larger text"), before.at("Larger text")) << "off again, the texts take their own sizes";
}

}  // namespace
}  // namespace ew::test
