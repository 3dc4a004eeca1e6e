#include "app/shell.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/preview_worker.h"
#include "platform/frame_step.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ew::app {

namespace {

constexpr int MaxCatchUpFrames = 5;
constexpr int BackgroundWaitMs = 500;
// About a fifth of a frame: the rest of it draws the picture and runs the game.
constexpr double BakeBudgetMs = 3;
// How often the heap's freed pages are given back, between frames.
constexpr Uint64 GiveBackEveryMs = 1000;
// A still screen draws nothing: most of its frame can make what may come next.
constexpr double StillBudgetMs = 14;
// What was made ahead is looked at again this often, so it is not dropped unused.
constexpr Uint64 AheadRefreshMs = 1000;
// After a tap that stays on its screen, what comes next is asked for again
// once the save holds what the tap did.
constexpr int AskAfterTapFrames = 20;

class Shell {
public:
    Shell(Runtime& rt, Platform& platform, const ShellOptions& opts) : rt_(rt), platform_(platform), opts_(opts) {}
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    bool open();
    void run();

private:
    enum class Touch { Press, Move, Release };

    void handle(const SDL_Event& e);
    void handleWindow(const SDL_WindowEvent& w);
    // A pointer at window coordinates; presses outside the canvas are ignored,
    // moves and releases are held to its edge.
    void pointer(Touch kind, double windowX, double windowY);
    void releaseOpenTouch();
    void toBackground();
    void toForeground();
    void giveBackFreedMemory();
    // True when a picture was presented.
    bool present();
    // Asks what may come next when the screen changed or a tap has settled,
    // and makes a piece of it with the time the frame leaves.
    void lookAhead(bool presented);

    Runtime& rt_;
    Platform& platform_;
    const ShellOptions& opts_;
    bool presented_ = false;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> view_;

    bool running_ = true;
    bool dirty_ = true;  // the window needs a picture whatever the list
    DrawList shown_;
    bool mouseDown_ = false;
    std::optional<SDL_FingerID> finger_;
    double lastX_ = 0, lastY_ = 0;  // the open touch, in logical pixels
    bool resetClock_ = false;
    Uint64 gaveBack_ = 0;

    std::unique_ptr<PreviewWorker> previews_;
    std::string previewed_;    // the screen last asked about
    int askIn_ = -1;           // frames until the next ask after a tap
    bool aheadDone_ = true;
    Uint64 aheadAt_ = 0;       // when all that is ahead was last made or looked at
};

Shell::~Shell() {
    previews_.reset();
    view_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Shell::open() {
    // Touches arrive as touches only, never a second time as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A game resting on a still screen should not keep the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "shell: no video: %s\n", SDL_GetError());
        return false;
    }
    videoStarted_ = true;

    double scale = opts_.windowScale;
    if (scale <= 0) {
        SDL_Rect usable;
        scale = SDL_GetDisplayUsableBounds(0, &usable) == 0
                    ? std::min(usable.h * 0.9 / CanvasHeight, usable.w * 0.9 / CanvasWidth)
                    : 1.0;
    }
    const int w = std::max(120, static_cast<int>(std::lround(CanvasWidth * scale)));
    const int h = std::max(200, static_cast<int>(std::lround(CanvasHeight * scale)));
    window_ = SDL_CreateWindow(opts_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::fprintf(stderr, "shell: no window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, CanvasWidth / 4, CanvasHeight / 4);
    renderer_ = createWindowRenderer(window_);
    if (!renderer_) {
        std::fprintf(stderr, "shell: no renderer: %s\n", SDL_GetError());
        return false;
    }
    view_ = std::make_unique<SdlRenderer>(renderer_, rt_.sprites(), opts_.assetDir);
    // A frame that answers a touch must not wait on pictures being made.
    view_->setBakeBudget(BakeBudgetMs);
    if (opts_.previews) previews_ = std::make_unique<PreviewWorker>(opts_.previews);
    SDL_StopTextInput();
    return true;
}

void Shell::run() {
    const double frameTime = 1.0 / Runtime::FramesPerSecond;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double owed = 0;  // game time not yet run, in seconds

    while (running_) {
        SDL_Event e;
        if (rt_.inBackground()) {
            // No frames while minimised: sleep until the window system speaks.
            if (SDL_WaitEventTimeout(&e, BackgroundWaitMs)) handle(e);
            while (running_ && SDL_PollEvent(&e)) handle(e);
            last = SDL_GetPerformanceCounter();
            owed = 0;
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        owed += static_cast<double>(now - last) / ticksPerSecond;
        last = now;
        if (resetClock_) {
            owed = frameTime;
            resetClock_ = false;
        }
        if (owed < frameTime) {
            giveBackFreedMemory();
            const int waitMs = std::max(1, static_cast<int>(std::ceil((frameTime - owed) * 1000)));
            if (SDL_WaitEventTimeout(&e, waitMs)) {
                handle(e);
                while (running_ && SDL_PollEvent(&e)) handle(e);
            }
            continue;
        }
        for (int n = 0; n < MaxCatchUpFrames && owed >= frameTime && running_ && !rt_.inBackground(); ++n) {
            const std::string before = rt_.screen();
            runFrame(rt_, platform_);
            owed -= frameTime;
            if (askIn_ > 0) --askIn_;
            // A new screen is built at the end of a frame and drawn by the
            // next: that one runs at once, borrowed from the time ahead, so
            // the tap's answer is not a frame late.
            if (rt_.screen() != before && owed < frameTime && running_ && !rt_.inBackground()) {
                runFrame(rt_, platform_);
                owed -= frameTime;
            }
        }
        // Far behind (a blocking alert, a stalled machine): start afresh
        // rather than racing to catch up.
        if (owed >= frameTime) owed = 0;
        if (!rt_.inBackground()) lookAhead(present());
    }
}

bool Shell::present() {
    // A still screen is drawn again while pictures wait, so they are kept by
    // the time the player touches it.
    if (!dirty_ && rt_.drawList() == shown_ && !view_->picturesWaiting()) return false;
    shown_ = rt_.drawList();
    view_->render(shown_);
    SDL_RenderPresent(renderer_);
    dirty_ = false;
    if (!presented_ && opts_.afterFirstPicture) opts_.afterFirstPicture();
    presented_ = true;
    return true;
}

void Shell::lookAhead(bool presented) {
    if (!previews_ || !presented_) return;
    if (rt_.screen() != previewed_ || askIn_ == 0) {
        previewed_ = rt_.screen();
        askIn_ = -1;
        previews_->ask(previewed_);
    }
    if (auto lists = previews_->take()) {
        view_->setAhead(std::move(*lists));
        aheadDone_ = false;
    }
    const Uint64 now = SDL_GetTicks64();
    if (aheadDone_ && now - aheadAt_ < AheadRefreshMs) return;
    // Not while the screen's own pictures are still being kept.
    if (view_->picturesWaiting()) return;
    aheadDone_ = view_->prepareAhead(presented ? BakeBudgetMs : StillBudgetMs);
    if (aheadDone_) aheadAt_ = now;
}

void Shell::giveBackFreedMemory() {
#ifdef __GLIBC__
    // Pictures, their read-backs and the renderer's own buffers come and go;
    // the C library keeps what they free in its heap, where it would stay part
    // of the window's memory. Giving it back takes a fraction of a millisecond.
    const Uint64 now = SDL_GetTicks64();
    if (now - gaveBack_ < GiveBackEveryMs) return;
    gaveBack_ = now;
    malloc_trim(0);
#endif
}

void Shell::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            running_ = false;
            break;
        case SDL_KEYDOWN:
            if (opts_.escapeQuits && e.key.keysym.sym == SDLK_ESCAPE) running_ = false;
            break;
        case SDL_WINDOWEVENT:
            handleWindow(e.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            toBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            toForeground();
            break;
        case SDL_RENDER_DEVICE_RESET:
            view_->forgetTextures();
            dirty_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            view_->forgetTextures();
            dirty_ = true;
            break;
        case SDL_DROPFILE:
            // A save file dropped on the window goes to the game's import.
            if (e.drop.file) {
                platform_.playerFiles().bringFile(platform_.files(), e.drop.file);
                SDL_free(e.drop.file);
            }
            break;
        case SDL_DROPTEXT:
            if (e.drop.file) {
                platform_.playerFiles().bring(e.drop.file);
                SDL_free(e.drop.file);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !finger_ && !mouseDown_)
                pointer(Touch::Press, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) pointer(Touch::Move, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_)
                pointer(Touch::Release, e.button.x, e.button.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger at a time, as the game knows one touch.
            if (e.type == SDL_FINGERDOWN && (finger_ || mouseDown_)) break;
            if (e.type != SDL_FINGERDOWN && finger_ != e.tfinger.fingerId) break;
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            const Touch kind = e.type == SDL_FINGERDOWN ? Touch::Press
                               : e.type == SDL_FINGERUP ? Touch::Release
                                                        : Touch::Move;
            if (kind == Touch::Press) finger_ = e.tfinger.fingerId;
            pointer(kind, e.tfinger.x * w, e.tfinger.y * h);
            break;
        }
        default:
            break;
    }
}

void Shell::handleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
        // Not hidden and shown: a renderer that remakes the window hides and
        // shows it once at start.
        case SDL_WINDOWEVENT_MINIMIZED:
            toBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Does nothing unless the runtime was in the background, so maximising a visible
            // window leaves the clock alone.
            toForeground();
            dirty_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
            dirty_ = true;
            // Between frames a resize is shown at once, not on the next change.
            if (!rt_.inBackground()) present();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A button released elsewhere never comes back: end the touch here
            // so nothing stays held.
            releaseOpenTouch();
            break;
        default:
            break;
    }
}

void Shell::pointer(Touch kind, double windowX, double windowY) {
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (winW <= 0 || winH <= 0) return;
    const double px = windowX * outW / winW, py = windowY * outH / winH;
    const Viewport v = Viewport::fit(outW, outH);
    if (kind == Touch::Press && !v.contains(px, py)) {
        finger_.reset();
        return;
    }
    lastX_ = std::clamp(v.logicalX(px), 0.0, CanvasWidth - 1e-3);
    lastY_ = std::clamp(v.logicalY(py), 0.0, CanvasHeight - 1e-3);
    switch (kind) {
        case Touch::Press:
            if (!finger_) mouseDown_ = true;
            rt_.touchPress(lastX_, lastY_);
            break;
        case Touch::Move:
            rt_.touchMove(lastX_, lastY_);
            break;
        case Touch::Release:
            mouseDown_ = false;
            finger_.reset();
            rt_.touchRelease(lastX_, lastY_);
            askIn_ = AskAfterTapFrames;
            break;
    }
}

// Ends the touch at its last known position, as a lost focus brings no coordinates. Without an
// open touch it does nothing, so the runtime gets no stray release.
void Shell::releaseOpenTouch() {
    if (!mouseDown_ && !finger_) return;
    mouseDown_ = false;
    finger_.reset();
    rt_.touchRelease(lastX_, lastY_);
}

void Shell::toBackground() {
    // Minimising and the system's own background event can both lead here; the second is ignored.
    if (rt_.inBackground()) return;
    // The runtime drops the touch in progress; so does the shell.
    mouseDown_ = false;
    finger_.reset();
    rt_.enterBackground();
}

void Shell::toForeground() {
    if (!rt_.inBackground()) return;
    rt_.enterForeground();
    // run() would otherwise wait a full frame before showing anything new.
    resetClock_ = true;
    dirty_ = true;
}

}  // namespace

// Returns 1 if the window could not be opened, the reason being already on standard error, and 0
// once the loop ends. Shell's destructor cleans up in both cases.
int runShell(Runtime& rt, Platform& platform, const ShellOptions& opts) {
    Shell shell(rt, platform, opts);
    if (!shell.open()) return 1;
    shell.run();
    return 0;
}

}  // namespace ew::app
