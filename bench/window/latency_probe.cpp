// Times, from a click to the change it brings on the screen, a window of a
// 480 x 800 canvas (the game's, or the naive loop's) in an X display: the
// window is found by its title, each click is sent through XTest at a place
// on the canvas, and the window's picture is read until it differs from the
// one before the click. Pixels that change by themselves (a glow, a moving
// rectangle) are learnt over a short watch before each click and ignored.
// usage: ew_latency_probe TITLE SETTLE_SECONDS LABEL:X,Y ...
// Prints one line per click: its label and milliseconds, or "none" when
// nothing changed within five seconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Window findByTitle(Display* d, Window from, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(d, from, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match) return from;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, from, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = findByTitle(d, children[i], title);
    if (children) XFree(children);
    return found;
}

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
};

Picture grab(Display* d, Window w) {
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    Picture p{a.width, a.height, {}};
    XImage* image = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) return p;
    // A display of 24-bit colour keeps 32 bits a pixel.
    if (image->bits_per_pixel == 32) {
        p.pixels.resize(static_cast<std::size_t>(a.width) * a.height);
        for (int y = 0; y < a.height; ++y)
            std::memcpy(&p.pixels[static_cast<std::size_t>(y) * a.width], image->data + y * image->bytes_per_line,
                        static_cast<std::size_t>(a.width) * 4);
    }
    XDestroyImage(image);
    return p;
}

// Pixels unlike `before` outside the mask of those that move by themselves.
long changed(const Picture& now, const Picture& before, const std::vector<bool>& moving) {
    if (now.pixels.size() != before.pixels.size()) return 1 << 30;
    long n = 0;
    for (std::size_t i = 0; i < now.pixels.size(); ++i)
        if (!moving[i] && now.pixels[i] != before.pixels[i]) ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: ew_latency_probe TITLE SETTLE_SECONDS LABEL:X,Y ...\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    const std::string title = argv[1];
    const double settle = std::atof(argv[2]);
    Window w = 0;
    for (int i = 0; i < 200 && !w; ++i) {
        w = findByTitle(d, DefaultRootWindow(d), title);
        if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!w) {
        std::fprintf(stderr, "no window titled %s\n", title.c_str());
        return 1;
    }
    // A game takes no touch in its first moments: a few seconds before the first click.
    std::this_thread::sleep_for(std::chrono::duration<double>(std::max(settle, 3.0)));
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto colon = arg.find(':'), comma = arg.find(',');
        if (colon == std::string::npos || comma == std::string::npos) return 2;
        const std::string label = arg.substr(0, colon);
        const double lx = std::atof(arg.substr(colon + 1).c_str()), ly = std::atof(arg.substr(comma + 1).c_str());

        // What moves by itself, over a third of a second of watching.
        Picture before = grab(d, w);
        std::vector<bool> moving(before.pixels.size(), false);
        for (const auto until = Clock::now() + std::chrono::milliseconds(330); Clock::now() < until;) {
            const Picture p = grab(d, w);
            if (p.pixels.size() != before.pixels.size()) break;
            for (std::size_t k = 0; k < p.pixels.size(); ++k)
                if (p.pixels[k] != before.pixels[k]) moving[k] = true;
        }
        before = grab(d, w);

        // The canvas fits the window with its aspect kept, centred.
        const double scale = std::min(before.w / 480.0, before.h / 800.0);
        const int x = static_cast<int>((before.w - 480 * scale) / 2 + lx * scale);
        const int y = static_cast<int>((before.h - 800 * scale) / 2 + ly * scale);
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &rx, &ry, &child);
        XTestFakeMotionEvent(d, -1, rx, ry, 0);
        XTestFakeButtonEvent(d, 1, True, 0);
        XTestFakeButtonEvent(d, 1, False, 0);
        XFlush(d);
        const auto clicked = Clock::now();
        double ms = -1;
        // Some tens of pixels: a cursor or one glow pixel is not an answer.
        while (Clock::now() - clicked < std::chrono::seconds(5)) {
            if (changed(grab(d, w), before, moving) > 40) {
                ms = std::chrono::duration<double, std::milli>(Clock::now() - clicked).count();
                break;
            }
        }
        if (ms < 0) std::printf("%s none\n", label.c_str());
        else std::printf("%s %.0f\n", label.c_str(), ms);
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    }
    XCloseDisplay(d);
    return 0;
}
