#pragma once
// The web page's build reads this for the host's JSON library: the game's own
// smaller JSON value under the library's name (web/json/page_json.h).
#include "web/json/page_json.h"

namespace nlohmann {
using json = ew::PageJson;
}
