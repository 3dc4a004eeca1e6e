/*
 * Hands alerts and page addresses to the shell's callbacks; each is tested first, since calling an
 * empty std::function throws, and a missing one becomes a line on stderr.
 */
#include "platform/desktop_services.h"

#include <cstdio>

namespace ew {

DesktopSystemUi::DesktopSystemUi(Show alert, Show openWebPage)
    : alert_(std::move(alert)), open_(std::move(openWebPage)) {}

void DesktopSystemUi::openWebPage(const std::string& url) {
    if (open_)
        open_(url);
    else
        std::fprintf(stderr, "open: %s\n", url.c_str());
}

void DesktopSystemUi::alert(const std::string& text) {
    if (alert_)
        alert_(text);
    else
        std::fprintf(stderr, "alert: %s\n", text.c_str());
}

}  // namespace ew
