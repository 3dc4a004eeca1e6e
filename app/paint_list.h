#pragma once
// How every renderer walks a draw list, whatever it paints on: commands in
// order, sprites placed the same way before their recipe draws.
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>

#include "app/art.h"
#include "platform/draw_list.h"
#include "platform/sprite_catalogue.h"

namespace ew::app {

// Hands each sprite to `sprite` and draws text, rectangles and lines itself.
template <class SpriteFn>
void paintList(std::span<const DrawCommand> commands, Painter& painter, SpriteFn&& sprite) {
    for (const DrawCommand& command : commands) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, DrawSprite>) sprite(c);
                else if constexpr (std::is_same_v<T, DrawText>) painter.text(c);
                else if constexpr (std::is_same_v<T, DrawRect>) painter.rect(c);
                else painter.line(c);
            },
            command);
    }
}

template <class SpriteFn>
void paintList(const DrawList& list, Painter& painter, SpriteFn&& sprite) {
    paintList(std::span<const DrawCommand>(list.commands()), painter, std::forward<SpriteFn>(sprite));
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
