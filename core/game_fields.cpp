/*
 * Looks a field up in a map built on the first call from the same lists that declare GameState, so
 * a new entry there is found here too. An unknown name, or purchaseMap, gives nullopt.
 */
#include "core/game_fields.h"

#include <map>

namespace ew {

std::optional<FieldRef> fieldByName(const std::string& name) {
    static const std::map<std::string, FieldRef> fields = [] {
        std::map<std::string, FieldRef> m;
#define EW_NAME_NUMBER(field, start) m.emplace(#field, &GameState::field);
#define EW_NAME_TEXT(field, start) m.emplace(#field, &GameState::field);
        EW_NUMBER_FIELDS(EW_NAME_NUMBER)
        EW_TEXT_FIELDS(EW_NAME_TEXT)
#undef EW_NAME_NUMBER
#undef EW_NAME_TEXT
        return m;
    }();
    auto it = fields.find(name);
    if (it == fields.end()) return std::nullopt;
    return it->second;
}

}  // namespace ew
