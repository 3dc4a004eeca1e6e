#pragma once
#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/icon_cache.h"
#include "app/painter_state.h"
#include "app/text_cache.h"
#include "platform/draw_list.h"

namespace ew::app {

// What a painter sent out while recording, in output pixels: shapes as runs of
// one geometry and copies of textures, to be drawn later, once or many times.
struct PaintOp {
    SDL_Texture* texture = nullptr;  // a copy of this texture; null: geometry
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    SDL_FRect dst{};
    double angle = 0;
    SDL_FPoint pivot{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color colour{};
};
struct Recording {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<PaintOp> ops;
    // The smallest whole-pixel box around everything recorded; false when empty.
    bool bounds(SDL_Rect& box) const;
};

// Draws antialiased shapes, text and icons with SDL_RenderGeometry in the
// current local coordinates (logical pixels until a recipe moves them).
// Shapes in a row go to SDL as one geometry call; a texture copy, flush() or
// the end of a recording ends the run.
class Painter : public PainterState {
public:
    Painter(SDL_Renderer* renderer, const std::filesystem::path& assetDir);

    void rect(const DrawRect& r);
    void line(const DrawLine& l);
    // A convex polygon, points in order.
    void polygon(const std::vector<Point>& points, Colour fill, double opacity = 1);
    void circle(double cx, double cy, double radius, Colour fill, Colour outline = colours::none,
                double outlineWidth = 0);
    // Fitted text takes groupPixels, its fit group's size, when above 0.
    void text(const DrawText& t, int groupPixels = 0);
    // The font size in output pixels at which t is drawn on its own.
    int fitPixels(const DrawText& t);
    // An icon from assets/icons fitted into a size x size box centred on (cx, cy),
    // drawn in the colour given. False when there is no such icon.
    bool icon(const std::string& name, double cx, double cy, double size, Colour colour,
              double opacity = 1);
    // How wide a line of text is at this font size, in the same units.
    double textWidth(const std::string& text, double size, const std::string& font) const;

    // Sends the shapes gathered so far to SDL.
    void flush();
    // From start to stop, what is painted is kept instead of drawn.
    void startRecording();
    Recording stopRecording();
    // Draws a recording moved by (dx, dy) output pixels.
    void replay(const Recording& r, int dx, int dy);
    // A texture drawn pixel for pixel with its top-left corner at (x, y).
    void copyAt(SDL_Texture* tex, int x, int y, int w, int h, SDL_Color colour);

    SDL_Renderer* renderer() const { return renderer_; }
    // Textures die with a reset render device.
    void forgetTextures();

    // What the painter asked of SDL since the last reset.
    struct Stats {
        long drawCalls = 0;  // geometry calls and texture copies
        long vertices = 0;
        long indices = 0;
        long baked = 0;  // pictures drawn into a texture to be kept
    };
    const Stats& stats() const { return stats_; }
    void countBaked() { ++stats_.baked; }
    void resetStats() { stats_ = {}; }

private:
    struct Shade {
        Point p;  // local
        SDL_Color colour;
    };

    SDL_Color finalColour(Colour c, double opacity) const;
    void fillShape(const std::vector<Shade>& outline, Shade centre, double minExtentPx);
    void fillRing(const std::vector<Point>& outer, const std::vector<Point>& inner, SDL_Color colour,
                  double thicknessPx);
    void drawTexture(SDL_Texture* tex, int texW, int texH, Point anchor, double alignX, double alignY,
                     SDL_Color colour);
    void emitCopy(const PaintOp& op, int dx, int dy);

    SDL_Renderer* renderer_;
    TextCache text_;
    IconCache icons_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    bool recording_ = false;
    Recording recorded_;
    Stats stats_;
};

}  // namespace ew::app
