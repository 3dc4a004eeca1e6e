/*
 * Forwards web pages and alerts to the shell's functions; each is tested on its own, so a shell
 * may supply one and leave the other to stderr.
 */
#include "platform/desktop_services.h"

#include <iostream>

namespace ew {

DesktopSystemUi::DesktopSystemUi(Show alert, Show openWebPage)
    : alert_(std::move(alert)), open_(std::move(openWebPage)) {}

void DesktopSystemUi::openWebPage(const std::string& url) {
    if (open_)
        open_(url);
    else
        std::cerr << "open: " << url << "\n";
}

void DesktopSystemUi::alert(const std::string& text) {
    if (alert_)
        alert_(text);
    else
        std::cerr << "alert: " << text << "\n";
}

}  // namespace ew
