// Times, from a click to the change it brings on the screen, a window of a
// 480 x 800 canvas (the game's, or the naive loop's) in an X display: the
// window is found by its title, each click is sent through XTest at a place
// on the canvas, and the window's picture is read until it differs from the
// one before the click. Pixels that change by themselves (a glow, a moving
// rectangle) are learnt over a short watch before each click and ignored.
// usage: ew_latency_probe TITLE SETTLE_SECONDS GESTURE ...
// where a GESTURE is one of
//   LABEL:X,Y                            a click
//   LABEL:drag:X1,Y1,X2,Y2,STEPS         a press, then STEPS moves along the
//                                        line, each timed to its answer
//   LABEL:pair:X1,Y1,X2,Y2,GAP_MS,BX,BY  a click and a second one GAP_MS
//                                        later, timed from the second to the
//                                        picture the two give when made
//                                        slowly (learnt first, then undone
//                                        by a click at BX,BY)
// Prints one line per click or move: its label and milliseconds, or "none"
// when nothing changed (for a pair: the picture was not reached) within five
// seconds.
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

// Pixels unlike `before` outside the mask of those that move by themselves,
// by more than `tolerance` in a channel.
long changed(const Picture& now, const Picture& before, const std::vector<bool>& moving, int tolerance = 0) {
    if (now.pixels.size() != before.pixels.size()) return 1 << 30;
    long n = 0;
    for (std::size_t i = 0; i < now.pixels.size(); ++i) {
        if (moving[i] || now.pixels[i] == before.pixels[i]) continue;
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((now.pixels[i] >> shift) & 0xFF) - int((before.pixels[i] >> shift) & 0xFF)) > tolerance) {
                ++n;
                break;
            }
    }
    return n;
}

}  // namespace

using Ms = std::chrono::duration<double, std::milli>;

void pause(double ms) { std::this_thread::sleep_for(Ms(ms)); }

// What moves by itself, over a third of a second of watching.
std::vector<bool> learnMoving(Display* d, Window w) {
    const Picture first = grab(d, w);
    std::vector<bool> moving(first.pixels.size(), false);
    for (const auto until = Clock::now() + std::chrono::milliseconds(330); Clock::now() < until;) {
        const Picture p = grab(d, w);
        if (p.pixels.size() != first.pixels.size()) break;
        for (std::size_t k = 0; k < p.pixels.size(); ++k)
            if (p.pixels[k] != first.pixels[k]) moving[k] = true;
    }
    return moving;
}

// Some tens of pixels: a cursor or one glow pixel is not an answer.
constexpr long Answer = 40;

// Milliseconds from `from` until the picture differs from `before` (or, with
// `same`, until it shows the same screen); -1 after five seconds.
double waitFor(Display* d, Window w, const Picture& before, const std::vector<bool>& moving, Clock::time_point from,
               bool same = false) {
    // The same screen, give or take a sign's pressed look, and drawn live or
    // kept (a few levels apart here and there).
    const long alike = static_cast<long>(before.pixels.size() / 10);
    while (Clock::now() - from < std::chrono::seconds(5)) {
        const Picture now = grab(d, w);
        if (same ? changed(now, before, moving, 24) <= alike : changed(now, before, moving) > Answer)
            return Ms(Clock::now() - from).count();
    }
    return -1;
}

// Waits until nothing outside `moving` has changed for a tenth of a second (at most a second).
void waitStill(Display* d, Window w, const std::vector<bool>& moving) {
    Picture last = grab(d, w);
    auto stillSince = Clock::now();
    for (const auto until = Clock::now() + std::chrono::seconds(1); Clock::now() < until;) {
        Picture p = grab(d, w);
        if (changed(p, last, moving) > 0) {
            last = std::move(p);
            stillSince = Clock::now();
        } else if (Clock::now() - stillSince > std::chrono::milliseconds(100)) {
            return;
        }
    }
}

// A canvas place in root coordinates: the canvas fits the window with its aspect kept, centred.
struct Place {
    int x, y;
};
Place onCanvas(Display* d, Window w, double lx, double ly) {
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    const double scale = std::min(a.width / 480.0, a.height / 800.0);
    const int x = static_cast<int>((a.width - 480 * scale) / 2 + lx * scale);
    const int y = static_cast<int>((a.height - 800 * scale) / 2 + ly * scale);
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &rx, &ry, &child);
    return {rx, ry};
}

void moveTo(Display* d, Place p) {
    XTestFakeMotionEvent(d, -1, p.x, p.y, 0);
    XFlush(d);
}
void button(Display* d, bool down) {
    XTestFakeButtonEvent(d, 1, down ? True : False, 0);
    XFlush(d);
}
void click(Display* d, Place p) {
    XTestFakeMotionEvent(d, -1, p.x, p.y, 0);
    XTestFakeButtonEvent(d, 1, True, 0);
    XTestFakeButtonEvent(d, 1, False, 0);
    XFlush(d);
}

void report(const std::string& label, double ms) {
    if (ms < 0) std::printf("%s none\n", label.c_str());
    else std::printf("%s %.0f\n", label.c_str(), ms);
    std::fflush(stdout);
}

std::vector<double> numbers(const std::string& text) {
    std::vector<double> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t comma = text.find(',', at);
        out.push_back(std::atof(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at).c_str()));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return out;
}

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
        const auto colon = arg.find(':');
        if (colon == std::string::npos) return 2;
        const std::string label = arg.substr(0, colon);
        std::string rest = arg.substr(colon + 1);
        std::string kind = "click";
        for (const char* k : {"drag", "pair"})
            if (rest.rfind(std::string(k) + ":", 0) == 0) {
                kind = k;
                rest = rest.substr(std::strlen(k) + 1);
            }
        const std::vector<double> n = numbers(rest);
        const std::size_t wanted = kind == "click" ? 2 : kind == "drag" ? 5 : 7;
        if (n.size() != wanted) return 2;

        std::vector<bool> moving = learnMoving(d, w);
        if (kind == "click") {
            const Picture before = grab(d, w);
            click(d, onCanvas(d, w, n[0], n[1]));
            report(label, waitFor(d, w, before, moving, Clock::now()));
        } else if (kind == "drag") {
            // A finger down, then moved a step at a time once the picture is still.
            const int steps = std::max(1, static_cast<int>(n[4]));
            moveTo(d, onCanvas(d, w, n[0], n[1]));
            button(d, true);
            pause(300);
            for (int step = 1; step <= steps; ++step) {
                waitStill(d, w, moving);
                const Picture before = grab(d, w);
                const double f = double(step) / steps;
                moveTo(d, onCanvas(d, w, n[0] + (n[2] - n[0]) * f, n[1] + (n[3] - n[1]) * f));
                report(label, waitFor(d, w, before, moving, Clock::now()));
            }
            button(d, false);
        } else {
            // The two clicks made slowly show the picture to wait for.
            const Place first = onCanvas(d, w, n[0], n[1]), second = onCanvas(d, w, n[2], n[3]);
            const Place back = onCanvas(d, w, n[5], n[6]);
            const Picture start = grab(d, w);
            click(d, first);
            pause(1000 * std::max(settle, 0.5));
            click(d, second);
            pause(1000 * std::max(settle, 0.5));
            const std::vector<bool> there = learnMoving(d, w);
            for (std::size_t k = 0; k < moving.size() && k < there.size(); ++k) moving[k] = moving[k] || there[k];
            const Picture target = grab(d, w);
            click(d, back);
            if (waitFor(d, w, start, moving, Clock::now(), true) < 0) {
                std::fprintf(stderr, "%s: the click at %g,%g does not lead back\n", label.c_str(), n[5], n[6]);
                return 1;
            }
            pause(1000 * std::max(settle, 0.5));
            click(d, first);
            pause(n[4]);
            click(d, second);
            report(label, waitFor(d, w, target, moving, Clock::now(), true));
        }
        pause(1000 * settle);
    }
    XCloseDisplay(d);
    return 0;
}
