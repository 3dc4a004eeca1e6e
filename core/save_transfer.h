#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/cloud_payload.h"
#include "core/save_file.h"
#include "platform/calendar.h"

namespace ew::transfer {

// A save as one line a player can keep or paste: the mark, the CRC-32 of the
// JSON in hex, and the JSON (sections of keys, as in "config.ini") in
// base64url: "EDGEWRIGHT1.1a2b3c4d.eyJ...".
inline constexpr std::string_view Mark = "EDGEWRIGHT1";

// Every key of the key table that the file holds.
std::string exportCode(const SaveFile::Batch& file);
// A JSON text as a code.
std::string encode(std::string_view json);
// The name of the file an export is kept in, from its moment.
std::string fileName(DateTime now);

struct Entry {
    const SaveKey* key = nullptr;
    cloud::Value value;
};
// A save read from a code, every entry checked.
struct Import {
    std::vector<Entry> entries;
    // What the confirmation shows.
    double renown = 0, gold = 0;
    int unlocks = 0;
};

struct Reading {
    enum class Refusal { None, NotOurs, Damaged, BadEntry };
    Refusal refusal = Refusal::None;
    // The entry refused, as "section / key", for BadEntry.
    std::string entry;
    Import save;
};
// Reads a code or a file's text (blanks anywhere are ignored). NotOurs for a
// text without the mark or with a key the table does not have; Damaged when
// the sum, the base64 or the JSON do not hold; BadEntry for a value a load from
// the cloud would refuse. Any refusal refuses the whole save. `now` is the
// game clock, which holds the save's moments as a load does.
Reading readCode(std::string_view text, PackedTime now);

// Makes the file the imported save: every section of the table is cleared,
// then the entries written.
void apply(SaveFile::Batch& file, const Import& save);

}  // namespace ew::transfer
