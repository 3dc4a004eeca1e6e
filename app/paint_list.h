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

// The mark of a one-line text, two strokes in its colour a little before its
// first letter, em the size its letters are drawn at.
template <class P>
void paintMark(P& painter, const DrawText& t, double em) {
    if (t.mark == Mark::None || em <= 0) return;
    double width = painter.textWidth(t.text, em, t.font);
    if (t.lineWidth > 0) width = std::min(width, t.lineWidth);
    const double alignX = t.align == Align::Left ? 0 : t.align == Align::Centre ? 0.5 : 1;
    const double side = em * 0.55, gap = em * 0.3;
    const double right = t.x - width * alignX - gap, left = right - side;
    const double cy = t.valign == VAlign::Middle ? t.y : t.valign == VAlign::Top ? t.y + em * 0.6 : t.y - em * 0.6;
    const double top = cy - side / 2, bottom = cy + side / 2, stroke = std::max(2.0, em * 0.12);
    auto stroke2 = [&](double x1, double y1, double x2, double y2) {
        painter.line({x1, y1, x2, y2, t.colour, stroke, t.opacity});
    };
    if (t.mark == Mark::Tick) {
        stroke2(left, cy, left + side * 0.38, bottom);
        stroke2(left + side * 0.38, bottom, right, top);
    } else {
        stroke2(left, top, right, bottom);
        stroke2(left, bottom, right, top);
    }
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
                    const int px = group == groups.end() ? 0 : group->second;
                    painter.text(c, px);
                    if (c.mark != Mark::None) {
                        const int drawn = c.fit && c.lineWidth > 0 ? (px > 0 ? px : painter.fitPixels(c)) : 0;
                        paintMark(painter, c, drawn > 0 ? drawn / painter.pixelScale() : c.size);
                    }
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
