#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/sdl_renderer.h"
#include "platform/platform.h"
#include "platform/runtime.h"

namespace ew::app {

struct ShellOptions {
    // The window's first size as a multiple of the 480 x 800 canvas; 0 fits
    // it to the display's height.
    double windowScale = 0;
    std::string title = "Edgewright";
    std::filesystem::path assetDir = defaultAssetDir();
    bool escapeQuits = true;
    // Called once, right after the first picture is on the screen: what can
    // wait (the audio device) starts there, so the window shows sooner.
    std::function<void()> afterFirstPicture;
    // What a tap on the named screen could show next; called on a thread of
    // its own, so it must touch nothing of the game being played. The shell
    // makes those pictures ahead in the frames with time to spare, so a tap
    // that leads there is answered with copies. Null: nothing is made ahead.
    std::function<std::vector<DrawList>(const std::string& screen)> previews;
};

// Runs the game in a desktop window until it is closed: 60 game frames a
// second, mouse and touch as touches, minimising as the background signal.
// A picture is presented only when the draw list changes or the window needs
// it. Returns 0 when closed, 1 when no window could be made.
int runShell(ew::Runtime& rt, ew::Platform& platform, const ShellOptions& opts = {});

}  // namespace ew::app
