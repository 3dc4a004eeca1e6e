#pragma once
#include "platform/sprite_catalogue.h"

namespace ew {

// The pictures of the core objects: screen backgrounds, the navigation and
// entrance buttons, the gold bar, the message boxes and the page box.
// Button frames: 0 normal, 1 pressed, 2 disabled or locked, 3 bought or maxed.
void registerCoreSprites(SpriteCatalogue& sprites);

class Object;
// Sizes the object's touch box to its picture; call from onCreate, once the
// object is on the runtime.
void fitToSprite(Object& object);

}  // namespace ew
