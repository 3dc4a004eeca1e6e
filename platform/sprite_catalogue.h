#pragma once
#include <map>
#include <span>
#include <string>

namespace ew {

struct SpriteInfo {
    int frames = 1;
    double width = 0, height = 0;  // logical pixels at scale 1
};

// One entry of a subsystem's list of pictures.
struct NamedSprite {
    const char* name;
    SpriteInfo info;
};

// What the logic needs to know of each picture: how many frames it has (so an
// animation knows where it ends) and its size. How it looks is the renderer's.
class SpriteCatalogue {
public:
    void define(const std::string& name, SpriteInfo info) { sprites_[name] = info; }
    void define(std::span<const NamedSprite> list) {
        for (const NamedSprite& s : list) define(s.name, s.info);
    }
    const SpriteInfo* find(const std::string& name) const {
        auto it = sprites_.find(name);
        return it == sprites_.end() ? nullptr : &it->second;
    }
    int frames(const std::string& name) const {
        const SpriteInfo* s = find(name);
        return s ? s->frames : 1;
    }
    const std::map<std::string, SpriteInfo>& all() const { return sprites_; }

private:
    std::map<std::string, SpriteInfo> sprites_;
};

}  // namespace ew
