#pragma once
#include <filesystem>
#include <string>

#include "platform/draw_list.h"
#include "platform/sprite_catalogue.h"

namespace ew::app {

// Draws the list on a 480 x 800 canvas in memory and writes it as a PNG; needs
// no display. The same list gives the same pixels every time. False, with the
// reason in *error when given, if the picture could not be made or written.
bool renderToPng(const DrawList& list, const SpriteCatalogue& sprites, const std::filesystem::path& file,
                 std::string* error = nullptr);

}  // namespace ew::app
