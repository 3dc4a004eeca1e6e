#pragma once
#include "platform/save_exchange.h"

namespace ew::app {

// The desktop's own clipboard, through SDL (its video must be up).
class SdlClipboard final : public ew::Clipboard {
public:
    void put(const std::string& text) override;
    void get() override;
};

}  // namespace ew::app
