#include "web/web_transfer.h"

#include <emscripten.h>

#include <string>

// web/transfer.js does the browser's part; its answers come back through the
// exported functions below.
EM_JS(void, ew_transfer_copy, (const char* text), { ewTransfer.copy(UTF8ToString(text)); });
EM_JS(void, ew_transfer_download, (const char* name, const char* text),
      { ewTransfer.download(UTF8ToString(name), UTF8ToString(text)); });
EM_JS(void, ew_transfer_ask, (), { ewTransfer.askForImport(); });
EM_JS(int, ew_transfer_brought_size, (), { return lengthBytesUTF8(ewTransfer.brought()); });
EM_JS(void, ew_transfer_take_brought, (char* out, int size), { stringToUTF8(ewTransfer.takeBrought(), out, size); });

namespace ew::web {

namespace {

class PageClipboard final : public Clipboard {
public:
    void put(const std::string& text) override { ew_transfer_copy(text.c_str()); }
    // The page's paste box is its way in: the clipboard is never read.
    void get() override { answerText(std::nullopt); }
    void answered(int how) { answerPut(how == 0 ? Put::Copied : how == 1 ? Put::Shown : Put::Refused); }
};

class PageFiles final : public PlayerFiles {
public:
    PageFiles() : PlayerFiles(true) {}
    std::optional<std::string> give(const std::string& name, const std::string& text) override {
        ew_transfer_download(name.c_str(), text.c_str());
        return name;
    }
    bool ask() override {
        ew_transfer_ask();
        return true;
    }
};

PageClipboard* clipboard = nullptr;
PageFiles* files = nullptr;

}  // namespace

void installTransfer(Platform& platform) {
    auto c = std::make_unique<PageClipboard>();
    clipboard = c.get();
    platform.setClipboard(std::move(c));
    auto f = std::make_unique<PageFiles>();
    files = f.get();
    platform.setPlayerFiles(std::move(f));
}

}  // namespace ew::web

extern "C" {

// How the page's copy went: 0 copied, 1 refused and shown, 2 refused.
EMSCRIPTEN_KEEPALIVE void ew_transfer_copied(int how) {
    if (ew::web::clipboard) ew::web::clipboard->answered(how);
}

// The page holds a file's text or a pasted code for the game.
EMSCRIPTEN_KEEPALIVE void ew_transfer_brought() {
    const int size = ew_transfer_brought_size();
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    ew_transfer_take_brought(text.data(), size + 1);
    text.resize(static_cast<std::size_t>(size));
    if (ew::web::files) ew::web::files->bring(std::move(text));
}

}  // extern "C"
