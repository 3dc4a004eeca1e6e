#include "core/game_fields.h"

#include <string_view>

namespace ew {

namespace {

struct NamedField {
    std::string_view name;
    FieldRef ref;
};

// A constant table, not a map filled at the first call: the web page carries
// a few hundred bytes of data instead of a few kilobytes of code.
constexpr NamedField Fields[] = {
#define EW_NAME_NUMBER(field, start) {#field, &GameState::field},
#define EW_NAME_TEXT(field, start) {#field, &GameState::field},
    EW_NUMBER_FIELDS(EW_NAME_NUMBER) EW_TEXT_FIELDS(EW_NAME_TEXT)
#undef EW_NAME_NUMBER
#undef EW_NAME_TEXT
};

}  // namespace

std::optional<FieldRef> fieldByName(const std::string& name) {
    for (const NamedField& f : Fields)
        if (f.name == name) return f.ref;
    return std::nullopt;
}

}  // namespace ew
