#pragma once
#include <string>

#include "platform/services.h"

namespace ew::app {

// Alerts as message boxes and web pages in the desktop's browser. Headless,
// or when no window system is up, both are written to standard error.
class SdlSystemUi : public ew::SystemUi {
public:
    explicit SdlSystemUi(bool headless = false) : headless_(headless) {}

    void openWebPage(const std::string& url) override;
    void alert(const std::string& text) override;

    // Only plain web addresses are handed to the desktop.
    static bool isWebAddress(const std::string& url);

private:
    bool windowed() const;

    bool headless_;
};

}  // namespace ew::app
