#pragma once
// How every renderer walks a draw list, whatever it paints on: commands in
// order, sprites placed the same way before their recipe draws.
#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "app/art.h"
#include "platform/draw_list.h"
#include "platform/sprite_catalogue.h"

namespace ew::app {

// The pixel size of each fit group among the commands: its tightest member's.
template <class P>
std::map<std::string, int> fitGroupPixels(std::span<const DrawCommand> commands, P& painter) {
    std::map<std::string, int> pixels;
    for (const DrawCommand& command : commands) {
        const auto* t = std::get_if<DrawText>(&command);
        if (!t || t->fitGroup.empty() || !t->fit) continue;
        const int px = painter.fitPixels(*t);
        const auto [at, added] = pixels.emplace(t->fitGroup, px);
        if (!added) at->second = std::min(at->second, px);
    }
    return pixels;
}

// Hands each sprite of commands[from, to) to `sprite` and draws text,
// rectangles and lines itself; fit groups are sized over all the commands, so
// a part drawn apart (a kept lead) sizes its texts as the whole list does.
template <class SpriteFn>
void paintList(std::span<const DrawCommand> commands, std::size_t from, std::size_t to, Painter& painter,
               SpriteFn&& sprite) {
    const std::map<std::string, int> groups = fitGroupPixels(commands, painter);
    for (const DrawCommand& command : commands.subspan(from, to - from)) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, DrawSprite>) {
                    sprite(c);
                } else if constexpr (std::is_same_v<T, DrawText>) {
                    const auto group = c.fit ? groups.find(c.fitGroup) : groups.end();
                    painter.text(c, group == groups.end() ? 0 : group->second);
                } else if constexpr (std::is_same_v<T, DrawRect>) {
                    painter.rect(c);
                } else {
                    painter.line(c);
                }
            },
            command);
    }
}

// Moves the painter to the sprite's place, turn, scale, opacity and tint (the
// caller keeps a Painter::Saved around it) and says what its recipe is asked
// to draw; nothing when the sprite cannot show.
inline std::optional<SpriteArt> placeSprite(Painter& painter, const SpriteCatalogue& sprites, const DrawSprite& s) {
    if (s.opacity <= 0 || s.scaleX == 0 || s.scaleY == 0 || s.tint.a == 0) return std::nullopt;
    const SpriteInfo* info = sprites.find(s.name);
    const int frames = info && info->frames > 0 ? info->frames : 1;
    const int frame = ((s.frame % frames) + frames) % frames;
    painter.translate(s.x, s.y);
    painter.rotate(s.angle);
    painter.scale(s.scaleX, s.scaleY);
    painter.multiplyOpacity(s.opacity);
    painter.multiplyTint(s.tint);
    return SpriteArt{painter, s.name, frame, frames, info ? info->width : 0, info ? info->height : 0};
}

}  // namespace ew::app
