#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/painter.h"

namespace ew::app {

// What a recipe is asked to draw: one frame of a picture, centred on the
// painter's origin, width x height logical pixels as the catalogue gives them.
// The sprite's position, scale, angle, opacity and tint are already applied
// to the painter, so a recipe draws as if at scale 1 and upright.
struct SpriteArt {
    Painter& paint;
    const std::string& name;
    int frame = 0;   // within [0, frames)
    int frames = 1;
    double width = 0, height = 0;
};

using Recipe = std::function<void(const SpriteArt&)>;

// Whether the renderer may keep a recipe's pictures: a kept picture is drawn
// once into a texture and copied from then on, for as long as the same frame
// is asked for at the same size and angle; a live one is drawn anew each time.
// Live suits a picture shown for a moment only, a flash or a burst of sparks.
enum class Keep { Picture, Live };

struct ArtEntry {
    Recipe recipe;
    Keep keep = Keep::Picture;
};

// How each named picture is drawn.
class ArtRegistry {
public:
    void add(const std::string& name, Recipe recipe, Keep keep = Keep::Picture) {
        recipes_[name] = {std::move(recipe), keep};
    }
    const ArtEntry* entry(const std::string& name) const {
        auto it = recipes_.find(name);
        return it == recipes_.end() ? nullptr : &it->second;
    }
    const Recipe* find(const std::string& name) const {
        const ArtEntry* e = entry(name);
        return e ? &e->recipe : nullptr;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, recipe] : recipes_) out.push_back(name);
        return out;
    }

private:
    std::unordered_map<std::string, ArtEntry> recipes_;
};

// Every picture the game has art for; each family of pictures adds its own.
void registerAllArt(ArtRegistry& art);
// What a picture without art looks like: a plain dark panel of its size.
void drawPlaceholder(const SpriteArt& art);

}  // namespace ew::app
