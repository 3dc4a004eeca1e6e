/*
 * Gives the forge's text lines one shared size through textLine.
 */
#include "forge/forge_common.h"

namespace ew::forge {

DrawText centredText(std::string text, double x, double y, Colour colour) {
    return textLine(std::move(text), x, y, TextSize, colour);
}

}  // namespace ew::forge
