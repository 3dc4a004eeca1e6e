/*
 * Checks for TutorialBox separately, because the page never joins the BoxFrame group.
 */
#include "core/open_boxes.h"

#include "core/groups.h"
#include "core/page_box.h"
#include "platform/runtime.h"

namespace ew {

bool anyBoxOpen(const Runtime& rt) {
    return !rt.group(groups::BoxFrame).empty() || rt.firstOf<TutorialBox>() != nullptr;
}

}  // namespace ew
