#pragma once
#include <functional>
#include <string>

#include "platform/services.h"

namespace ew {

// The desktop's alert and web page. The shell hands in its own calls (a
// message box, the system's browser); without them both are written to stderr
// as "alert: ..." and "open: ...".
class DesktopSystemUi final : public SystemUi {
public:
    using Show = std::function<void(const std::string&)>;
    DesktopSystemUi() = default;
    DesktopSystemUi(Show alert, Show openWebPage);

    void openWebPage(const std::string& url) override;
    void alert(const std::string& text) override;

private:
    Show alert_, open_;
};

}  // namespace ew
