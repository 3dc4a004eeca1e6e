#include "core/open_boxes.h"

#include "core/groups.h"
#include "platform/runtime.h"

namespace ew {

bool anyBoxOpen(const Runtime& rt) { return !rt.group(groups::BoxFrame).empty() || rt.find("tutorialBox"); }

}  // namespace ew
