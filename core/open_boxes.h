#pragma once

namespace ew {

class Runtime;

// True while any box or page is open on the screen: a box's frame (a
// message box, a confirmation, a prompt, ...) or the page.
bool anyBoxOpen(const Runtime& rt);

}  // namespace ew
