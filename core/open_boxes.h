#pragma once

namespace ew {

class Runtime;

// True while any box or page is open on the screen: a message box, the
// information box, the page, the medal box, a confirmation or a prompt.
bool anyBoxOpen(const Runtime& rt);

}  // namespace ew
