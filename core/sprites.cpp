#include "core/sprites.h"

#include <string>

#include "core/screen_table.h"
#include "platform/runtime.h"

namespace ew {

namespace {

// Everything but the backgrounds, which follow the screen list.
const NamedSprite pictures[] = {
    // navigation and entrances: a sign with its label drawn by the art
    {"townButton", {4, 280, 80}},
    {"merchantDistrictButton", {4, 280, 80}},
    {"marketButton", {4, 280, 80}},
    {"blacksmithButton", {4, 280, 80}},
    {"workshopButton", {4, 280, 80}},
    {"ledgerButton", {4, 280, 80}},
    {"smithButton", {4, 280, 80}},
    {"minesButton", {4, 280, 80}},
    {"shopButton", {4, 280, 80}},
    {"docksButton", {4, 280, 80}},
    {"furnaceButton", {4, 280, 80}},
    {"backButton", {4, 96, 72}},
    // the gold bar along the top, and its icons
    {"goldDisplay", {1, 480, 48}},
    {"iconGold", {1, 32, 32}},
    {"iconRenown", {1, 32, 32}},
    {"iconGems", {1, 32, 32}},
    // message boxes
    {"okBox", {1, 400, 300}},
    {"okCancelBox", {1, 400, 300}},
    {"okAvatarBox", {1, 400, 300}},
    {"gemUseBox", {1, 400, 300}},
    {"infoBox", {1, 440, 560}},
    {"apprenticePortrait", {1, 140, 160}},
    // box buttons: 0 normal, 1 pressed
    {"okButton", {2, 140, 64}},
    {"cancelButton", {2, 140, 64}},
    {"gemOkButton", {2, 140, 64}},
    {"okInfoButton", {2, 140, 64}},
    // the page: frame 0 the wide form, 1 the thin form (360 wide, centred in the picture)
    {"tutorialBox", {2, 440, 360}},
    {"tutorialPageShort", {2, 440, 270}},
    {"tutorialPageStrip", {2, 440, 150}},
    {"nextButton", {2, 120, 56}},
    {"mayorPortrait", {1, 140, 160}},
    // the services on the anvil and the settings: 0 normal, 1 pressed
    {"leaderboardButton", {2, 96, 72}},
    {"settingsButton", {1, 96, 72}},
    {"loadButton", {2, 280, 80}},
    {"moreButton", {2, 96, 72}},
    {"exportButton", {2, 170, 64}},
    {"importButton", {2, 170, 64}},
    {"linkButton", {2, 320, 60}},
    {"useCodeButton", {2, 380, 60}},
    {"copyCodeButton", {2, 170, 60}},
    {"unlinkButton", {2, 170, 60}},
    // the prompts and confirmations, and their buttons
    {"reviewBox", {1, 400, 300}},
    {"loadConfirmBox", {1, 400, 300}},
    {"importConfirmBox", {1, 400, 300}},
    {"reviveConfirmBox", {1, 400, 300}},
    {"reviewButton", {2, 140, 64}},
    {"loadConfirmButton", {2, 140, 64}},
    {"importConfirmButton", {2, 140, 64}},
    {"reviveButton", {2, 140, 64}},
    {"justRevivedOKButton", {2, 120, 56}},
};

}  // namespace

void registerCoreSprites(SpriteCatalogue& sprites) {
    sprites.define(pictures);
    for (const Screen& screen : screenTable())
        sprites.define("background_" + std::string(screen.name), {1, 480, 800});
}

void fitToSprite(Object& object) {
    if (const SpriteInfo* info = object.rt().sprites().find(object.sprite)) {
        object.w = info->width;
        object.h = info->height;
    }
}

}  // namespace ew
