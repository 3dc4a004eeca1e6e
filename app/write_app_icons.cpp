// Draws the home-screen icons of the web build from the game's own art, the
// anvil on dark wood: edgewright-app-icons FOLDER writes icon-192.png,
// icon-512.png, icon-maskable-512.png (the anvil inside the circle a launcher
// may cut), apple-touch-icon.png and favicon.ico.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/png_export.h"
#include "platform/draw_list.h"
#include "platform/sprite_catalogue.h"

namespace {

using namespace ew;

constexpr double Side = 480;  // the square drawn at the top of the game's canvas
constexpr double AnvilW = 320, AnvilH = 180;

// Planks of dark wood lit warm in the middle, and the anvil taking `share` of the width.
DrawList iconPicture(double share) {
    DrawList list;
    const Colour top{58, 37, 24, 255}, bottom{30, 19, 12, 255};
    constexpr int Planks = 5;
    for (int i = 0; i < Planks; ++i) {
        DrawRect plank;
        plank.x = 0;
        plank.y = Side * i / Planks;
        plank.w = Side;
        plank.h = Side / Planks;
        const double t = static_cast<double>(i) / Planks;
        auto mix = [&](double k) {
            auto c = [&](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a + (b - a) * k); };
            return Colour{c(top.r, bottom.r), c(top.g, bottom.g), c(top.b, bottom.b), 255};
        };
        plank.fill = mix(t);
        plank.fillBottom = mix(t + 0.6 / Planks);
        list.rect(plank);
        DrawLine seam;
        seam.x1 = 0;
        seam.x2 = Side;
        seam.y1 = seam.y2 = plank.y + 1;
        seam.colour = Colour{18, 11, 7, 255};
        seam.width = 3;
        if (i > 0) list.line(seam);
    }
    // The forge's light on the wall behind the anvil, soft at its rim.
    for (int ring = 0; ring < 6; ++ring) {
        const double k = 1 - ring * 0.12;
        DrawRect glow;
        glow.w = Side * 0.8 * k;
        glow.h = Side * 0.5 * k;
        glow.x = (Side - glow.w) / 2;
        glow.y = Side * 0.55 - glow.h / 2;
        glow.radius = glow.h / 2;
        glow.fill = Colour{255, 140, 60, 14};
        list.rect(glow);
    }
    DrawSprite anvil;
    anvil.name = "anvil";
    anvil.x = Side / 2;
    anvil.y = Side * 0.54;
    anvil.scaleX = anvil.scaleY = Side * share / AnvilW;
    list.sprite(anvil);
    return list;
}

struct Rgba {
    int w = 0, h = 0;
    std::vector<float> px;  // r, g, b per pixel
};

// The top square of a rendered canvas, read back from its PNG.
bool renderSquare(double share, const std::filesystem::path& scratch, Rgba& out, std::string& why) {
    SpriteCatalogue sprites;
    sprites.define("anvil", SpriteInfo{1, AnvilW, AnvilH});
    if (!app::renderToPng(iconPicture(share), sprites, scratch, &why)) return false;
    SDL_Surface* loaded = IMG_Load(scratch.c_str());
    std::filesystem::remove(scratch);
    if (!loaded) {
        why = IMG_GetError();
        return false;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        why = SDL_GetError();
        return false;
    }
    out.w = out.h = static_cast<int>(Side);
    out.px.resize(static_cast<std::size_t>(out.w * out.h * 3));
    SDL_LockSurface(s);
    for (int y = 0; y < out.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int i = 0; i < out.w * 3; ++i) out.px[static_cast<std::size_t>(y * out.w * 3 + i)] = row[i];
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

// Each output pixel is the source area it covers, weighted by overlap; an
// output larger than the source is read between its pixels instead.
Rgba resample(const Rgba& src, int side) {
    Rgba out{side, side, std::vector<float>(static_cast<std::size_t>(side * side * 3))};
    const double k = static_cast<double>(src.w) / side;
    auto at = [&](int x, int y, int c) {
        x = std::clamp(x, 0, src.w - 1);
        y = std::clamp(y, 0, src.h - 1);
        return src.px[static_cast<std::size_t>((y * src.w + x) * 3 + c)];
    };
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            for (int c = 0; c < 3; ++c) {
                double sum = 0;
                if (k <= 1) {
                    const double sx = (x + 0.5) * k - 0.5, sy = (y + 0.5) * k - 0.5;
                    const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
                    const double fx = sx - x0, fy = sy - y0;
                    sum = (at(x0, y0, c) * (1 - fx) + at(x0 + 1, y0, c) * fx) * (1 - fy) +
                          (at(x0, y0 + 1, c) * (1 - fx) + at(x0 + 1, y0 + 1, c) * fx) * fy;
                } else {
                    const double x0 = x * k, x1 = x0 + k, y0 = y * k, y1 = y0 + k;
                    for (int sy = static_cast<int>(y0); sy < std::ceil(y1); ++sy) {
                        const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                        for (int sx = static_cast<int>(x0); sx < std::ceil(x1); ++sx) {
                            const double wx = std::min<double>(sx + 1, x1) - std::max<double>(sx, x0);
                            sum += at(sx, sy, c) * wx * wy;
                        }
                    }
                    sum /= k * k;
                }
                out.px[static_cast<std::size_t>((y * side + x) * 3 + c)] = static_cast<float>(sum);
            }
        }
    }
    return out;
}

bool savePng(const Rgba& img, const std::filesystem::path& file, std::string& why) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.w, img.h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        why = SDL_GetError();
        return false;
    }
    SDL_LockSurface(s);
    for (int y = 0; y < img.h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int i = 0; i < img.w * 3; ++i)
            row[i] = static_cast<std::uint8_t>(std::clamp(std::lround(img.px[static_cast<std::size_t>(y * img.w * 3 + i)]), 0L, 255L));
    }
    SDL_UnlockSurface(s);
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) why = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

// An icon file holding one PNG, as every browser reads it.
bool saveIco(const std::filesystem::path& png, const std::filesystem::path& ico, int side) {
    std::ifstream in(png, std::ios::binary);
    const std::vector<char> data{std::istreambuf_iterator<char>(in), {}};
    if (data.empty()) return false;
    std::ofstream out(ico, std::ios::binary);
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    put(0, 2);
    put(1, 2);  // an icon
    put(1, 2);  // one image
    put(static_cast<std::uint32_t>(side), 1);
    put(static_cast<std::uint32_t>(side), 1);
    put(0, 2);  // no palette, reserved
    put(1, 2);  // planes
    put(32, 2);
    put(static_cast<std::uint32_t>(data.size()), 4);
    put(22, 4);  // offset: the header and this one entry
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: edgewright-app-icons FOLDER\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    std::string why;
    // The plain icons fill most of the square; the maskable one keeps the
    // anvil inside the middle four fifths.
    Rgba plain, maskable;
    if (!renderSquare(0.8, dir / "icon-scratch.png", plain, why) ||
        !renderSquare(0.6, dir / "icon-scratch.png", maskable, why)) {
        std::fprintf(stderr, "edgewright-app-icons: %s\n", why.c_str());
        return 1;
    }
    struct Out {
        const Rgba& from;
        int side;
        const char* name;
    };
    const Out outs[] = {{plain, 192, "icon-192.png"},
                        {plain, 512, "icon-512.png"},
                        {maskable, 512, "icon-maskable-512.png"},
                        {plain, 180, "apple-touch-icon.png"},
                        {plain, 32, "favicon-32.png"}};
    for (const Out& o : outs) {
        if (!savePng(resample(o.from, o.side), dir / o.name, why)) {
            std::fprintf(stderr, "edgewright-app-icons: %s: %s\n", o.name, why.c_str());
            return 1;
        }
    }
    const bool ico = saveIco(dir / "favicon-32.png", dir / "favicon.ico", 32);
    std::filesystem::remove(dir / "favicon-32.png");
    if (!ico) {
        std::fprintf(stderr, "edgewright-app-icons: cannot write favicon.ico\n");
        return 1;
    }
    return 0;
}
