// The game in a web page: frames on the browser's animation frames, one finger
// or the mouse as the touch, the page hidden as the phone's background, the
// save in the browser's storage and the driver's commands for tests.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "core/save_offer.h"
#include "core/session.h"
#include "platform/calendar.h"
#include "platform/file_system.h"
#include "platform/frame_step.h"
#include "platform/sound.h"
#include "web/canvas_renderer.h"
#include "web/web_audio.h"
#include "web/web_online.h"
#include "web/web_transfer.h"

// The save lives in /save, in memory; the page copies the folder to the
// browser's storage after each change (web/storage.js).
EM_JS(void, ew_persist, (int hidden), { ewSave.write(hidden != 0); });
EM_JS(void, ew_open_page, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
EM_JS(void, ew_alert, (const char* text), { window.alert(UTF8ToString(text)); });
EM_JS(int, ew_output_width, (), { return ewPage.outputWidth(); });
EM_JS(int, ew_output_height, (), { return ewPage.outputHeight(); });
EM_JS(double, ew_pixel_ratio, (), { return ewPage.pixelRatio(); });
EM_JS(void, ew_started, (), { ewPage.started(); });
EM_JS(int, ew_keeping, (), { return ewSave.keeping(); });
EM_JS(int, ew_importing, (), { return ewTransfer.importing() ? 1 : 0; });
EM_JS(int, ew_icons_in, (), { return ewPage.iconsIn() ? 1 : 0; });

namespace {

using namespace ew;

enum class Touch { Press, Move, Release };

constexpr const char* SaveDir = "/save";
constexpr int MaxCatchUpFrames = 4;

// The machine's files, noting when a change is complete on disk so that the
// page can copy the folder to the browser's storage.
class PersistingFiles final : public FileSystem {
public:
    int create(const std::filesystem::path& p) override { return base().create(p); }
    bool write(int h, std::string_view d) override { return base().write(h, d); }
    bool sync(int h) override { return changed(base().sync(h)); }
    bool close(int h) override { return base().close(h); }
    bool rename(const std::filesystem::path& a, const std::filesystem::path& b) override {
        return changed(base().rename(a, b));
    }
    bool remove(const std::filesystem::path& p) override { return changed(base().remove(p)); }
    bool syncFolder(const std::filesystem::path& f) override { return changed(base().syncFolder(f)); }
    bool makeFolder(const std::filesystem::path& f) override { return base().makeFolder(f); }
    std::optional<std::string> read(const std::filesystem::path& p) override { return base().read(p); }
    FileStamp stamp(const std::filesystem::path& p) override { return base().stamp(p); }
    std::vector<std::string> list(const std::filesystem::path& f) override { return base().list(f); }
    std::string error() const override { return systemFileSystem().error(); }

    // Whether something changed since the last call.
    bool takeChange() { return std::exchange(changed_, false); }

private:
    static FileSystem& base() { return systemFileSystem(); }
    bool changed(bool ok) {
        changed_ = true;
        return ok;
    }
    bool changed_ = false;
};

class WebSystemUi final : public SystemUi {
public:
    void openWebPage(const std::string& url) override {
        if (isWebAddress(url)) ew_open_page(url.c_str());
    }
    void alert(const std::string& text) override { ew_alert(text.c_str()); }
    // The page's icons arrive while the entry screen shows.
    bool artLoaded() const override { return ew_icons_in() != 0; }
};

// The numbers of web/storage.js's Keeping, in the same order.
class WebBrowserStorage final : public BrowserStorage {
public:
    Keeping keeping() const override {
        const int k = ew_keeping();
        return k >= 0 && k <= static_cast<int>(Keeping::Unknown) ? static_cast<Keeping>(k) : Keeping::Unknown;
    }
};

struct Page {
    PersistingFiles files;
    std::unique_ptr<Session> session;
    std::unique_ptr<web::CanvasRenderer> renderer;
    DrawList shown;
    bool dirty = true;
    double last = 0, owed = 0;
    std::optional<int> finger;
    bool mouseDown = false;
    double lastX = 0, lastY = 0;
    double frameMs = 0;  // the last frame's game and drawing time
    bool framesByCommand = false;
    bool stopped = false;
    std::optional<SaveOffer> offer;  // from ew_offer until the player answers
};

Page page;

Runtime& rt() { return page.session->runtime; }

// What a frame or a command wrote goes to storage in one copy; a copy under
// way when more is written is followed by one more (web/page.js).
void persistChanges() {
    if (page.files.takeChange()) ew_persist(0);
}

void present() {
    // Before the first screen's first frame there is nothing to show: the
    // loading screen stays up rather than giving way to a blank canvas.
    if (rt().drawList().commands().empty()) return;
    const int w = ew_output_width(), h = ew_output_height();
    page.renderer->setOutput(w, h);
    const auto& v = page.renderer->viewport();
    if (!page.dirty && rt().drawList() == page.shown && v.w == app::Viewport::fit(w, h).w &&
        v.h == app::Viewport::fit(w, h).h)
        return;
    page.shown = rt().drawList();
    page.renderer->render(page.shown);
    page.dirty = false;
}

void tick() {
    const double now = emscripten_get_now();
    if (rt().inBackground() || page.framesByCommand) {
        page.last = now;
        return;
    }
    const double frame = 1000.0 / Runtime::FramesPerSecond;
    page.owed += now - page.last;
    page.last = now;
    // A slow or throttled page catches up a few frames, then starts afresh.
    for (int n = 0; n < MaxCatchUpFrames && page.owed >= frame && !rt().inBackground(); ++n) {
        runFrame(rt(), page.session->platform);
        page.owed -= frame;
    }
    if (page.owed >= frame) page.owed = 0;
    if (!rt().inBackground()) present();
    persistChanges();
    page.frameMs = emscripten_get_now() - now;
}

// CSS pixels on the canvas to the game's logical pixels.
void pointer(Touch kind, double cssX, double cssY) {
    const double ratio = ew_pixel_ratio();
    const app::Viewport v = app::Viewport::fit(ew_output_width(), ew_output_height());
    const double px = cssX * ratio, py = cssY * ratio;
    if (kind == Touch::Press && !v.contains(px, py)) {
        page.finger.reset();
        page.mouseDown = false;
        return;
    }
    page.lastX = std::clamp(v.logicalX(px), 0.0, app::CanvasWidth - 1e-3);
    page.lastY = std::clamp(v.logicalY(py), 0.0, app::CanvasHeight - 1e-3);
    switch (kind) {
        case Touch::Press: rt().touchPress(page.lastX, page.lastY); break;
        case Touch::Move: rt().touchMove(page.lastX, page.lastY); break;
        case Touch::Release:
            page.finger.reset();
            page.mouseDown = false;
            rt().touchRelease(page.lastX, page.lastY);
            break;
    }
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // One finger at a time, as the game knows one touch.
            if (page.finger || page.mouseDown) continue;
            page.finger = t.identifier;
            pointer(Touch::Press, t.targetX, t.targetY);
        } else if (page.finger && *page.finger == t.identifier) {
            pointer(type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Touch::Move : Touch::Release, t.targetX, t.targetY);
        }
    }
    return EM_TRUE;  // no scrolling, no zoom, no mouse events made up from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (page.finger || e->button != 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !page.mouseDown) {
        page.mouseDown = true;
        pointer(Touch::Press, e->targetX, e->targetY);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && page.mouseDown) {
        pointer(Touch::Move, e->targetX, e->targetY);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && page.mouseDown) {
        pointer(Touch::Release, e->targetX, e->targetY);
    }
    return EM_TRUE;
}

void toBackground() {
    if (rt().inBackground()) return;
    page.finger.reset();
    page.mouseDown = false;
    rt().enterBackground();
    page.files.takeChange();
    ew_persist(1);
}

void toForeground() {
    if (!rt().inBackground() || page.stopped) return;
    rt().enterForeground();
    page.last = emscripten_get_now();
    page.owed = 1000.0 / Runtime::FramesPerSecond;
    page.dirty = true;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    // A phone's file picker hides the page; the import waits for its file.
    if (e->hidden && ew_importing()) return EM_FALSE;
    if (e->hidden) toBackground();
    else toForeground();
    return EM_FALSE;
}

}  // namespace

extern "C" {

// Called by the page once the fonts, the entry screen's icons and the saved files are in.
// A test may give a clock that moves only with frames ("" for the real one),
// a seed (below 0 for none) and have frames run only by its commands.
EMSCRIPTEN_KEEPALIVE void ew_start(const char* clock, double seed, int framesByCommand) {
    PlatformOptions options;
    options.dataDir = SaveDir;
    options.files = &page.files;
    if (*clock) options.clock = datetime::parseIso(clock);
    if (seed >= 0) options.seed = static_cast<std::uint64_t>(seed);
    // "?server=URL" points the page at the game's own server, kept in the save folder after.
    if (std::string server = web::serverFromAddress(); isWebAddress(server)) {
        while (server.size() > 1 && server.back() == '/') server.pop_back();
        options.server = server;
    }
    options.makeTransport = web::makeFetchTransport;
    page.framesByCommand = framesByCommand != 0;
    if (auto problem = prepareDataDir(SaveDir)) ew_alert(("The game cannot be saved here: " + *problem).c_str());
    page.session = std::make_unique<Session>(options);
    page.session->platform.setSystemUi(std::make_unique<WebSystemUi>());
    page.session->platform.setBrowserStorage(std::make_unique<WebBrowserStorage>());
    web::installTransfer(page.session->platform);
    auto audio = web::WebAudioOutput::open();
    if (audio) page.session->platform.setSoundOutput(std::move(audio));
    else page.session->platform.setSoundOutput(std::make_unique<NullSoundOutput>());
    page.renderer = std::make_unique<web::CanvasRenderer>(rt().sprites());

    const char* canvas = "#canvas";
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, onMouse);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);

    page.last = emscripten_get_now();
    ew_started();
    emscripten_set_main_loop(tick, 0, false);
}

// What the start would offer in place of a save it cannot load, before the
// game exists (as the desktop asks in a box): the problem and the newest copy
// that loads, or "" when the start goes on as it is. Nothing is written
// until ew_answer.
EMSCRIPTEN_KEEPALIVE const char* ew_offer() {
    static std::string reply;
    page.offer.emplace(SaveDir, page.files);
    reply.clear();
    if (!page.offer->offersACopy()) {
        page.offer.reset();
        return "";
    }
    nlohmann::json shown = offeredCopy(*page.offer);
    shown["problem"] = page.offer->problem();
    reply = shown.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return reply.c_str();
}

// The player's answer to the offer: the copy loaded (1) or a new game (0);
// "" when done, else why not.
EMSCRIPTEN_KEEPALIVE const char* ew_answer(int loadTheCopy) {
    static std::string reply;
    if (!page.offer) return "nothing was offered";
    reply = (loadTheCopy ? page.offer->loadTheCopy() : page.offer->startNewGame()).value_or("");
    page.offer.reset();
    return reply.c_str();
}

// The page is being left or frozen: as the background, and the save copied out.
EMSCRIPTEN_KEEPALIVE void ew_page_hidden() {
    if (page.session) toBackground();
}

// Everything drawn anew, nothing copied from before: a new size, or fonts
// that came late.
EMSCRIPTEN_KEEPALIVE void ew_redraw() {
    page.dirty = true;
    if (page.renderer) page.renderer->forget();
}

// The game stops for good in this tab (another plays, or storage moved on
// without it): the background's last save, and no frame after it.
EMSCRIPTEN_KEEPALIVE void ew_stop() {
    if (!page.session) return;
    toBackground();
    emscripten_pause_main_loop();
    page.stopped = true;
}

// A driver command, for tests; the reply stays valid until the next command.
EMSCRIPTEN_KEEPALIVE const char* ew_command(const char* line) {
    static std::string reply;
    reply = page.session ? page.session->driver.command(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                         : R"({"ok":false,"error":"the game has not started"})";
    if (page.session) {
        persistChanges();
        present();
    }
    return reply.c_str();
}

// The last frame's time in milliseconds and the paths it drew.
EMSCRIPTEN_KEEPALIVE double ew_frame_ms() { return page.frameMs; }
EMSCRIPTEN_KEEPALIVE long ew_frame_paths() { return page.renderer ? page.renderer->painter().paths() : 0; }

}  // extern "C"

int main() {
    EM_ASM({
        FS.mkdir('/save');
        ewPage.boot({
            load : () => ewSave.open(FS, '/save', () => Module._ew_stop()),
            offer : () => ewSave.offer(Module.ccall('ew_offer', 'string', [], []),
                                       (copy) => Module.ccall('ew_answer', 'string', ['number'], [copy ? 1 : 0])),
            start : (clock, seed, framesByCommand) =>
                Module.ccall('ew_start', null, [ 'string', 'number', 'number' ], [ clock, seed, framesByCommand ]),
            files : { writeFile : (path, text) => FS.writeFile(path, text) },
            hidden : () => Module._ew_page_hidden(),
            redraw : () => Module._ew_redraw(),
        });
    });
    return 0;
}
