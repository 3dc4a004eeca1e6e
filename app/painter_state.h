#pragma once
// What every painter keeps while a picture is drawn: the transform from local
// coordinates to output pixels, the tint and the opacity. No SDL here.
#include "app/geometry.h"
#include "platform/colour.h"

namespace ew::app {

class PainterState {
public:
    // Starts a picture: the local coordinates become the canvas's.
    void begin(const Viewport& view);

    // Restores transform, tint and opacity when it goes out of scope.
    class Saved {
    public:
        explicit Saved(PainterState& p) : p_(p), m_(p.m_), tint_(p.tint_), opacity_(p.opacity_) {}
        ~Saved() {
            p_.m_ = m_;
            p_.tint_ = tint_;
            p_.opacity_ = opacity_;
        }
        Saved(const Saved&) = delete;
        Saved& operator=(const Saved&) = delete;

    private:
        PainterState& p_;
        Affine m_;
        Colour tint_;
        double opacity_;
    };

    void translate(double x, double y);
    void rotate(double degreesAnticlockwise);
    void scale(double sx, double sy);
    // Every colour drawn from now on is multiplied by the tint and the opacity.
    void multiplyTint(Colour tint);
    void multiplyOpacity(double opacity) { opacity_ *= opacity; }
    // Output pixels per local unit.
    double pixelScale() const;
    const Affine& transform() const { return m_; }
    void setTransform(const Affine& m) { m_ = m; }
    Colour tint() const { return tint_; }
    void setTint(Colour tint) { tint_ = tint; }
    double opacity() const { return opacity_; }

protected:
    Affine m_;
    Colour tint_ = colours::white;
    double opacity_ = 1;
};

}  // namespace ew::app
