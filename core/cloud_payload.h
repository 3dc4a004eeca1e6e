#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/packed_time.h"
#include "core/save_file.h"

namespace ew::cloud {

// The save under its cloud names: every key of the save-key table that goes
// to the cloud (all but "justrevived" and "Desc").
using Value = std::variant<double, std::string>;
using Payload = std::map<std::string, Value, std::less<>>;

// The label the payload is saved under.
inline constexpr std::string_view SaveLabel = "Save Data";

// The names of the payload's entries, in file order.
std::span<const std::string> entryNames();

// Reads the payload from the save file; an absent key is sent as the
// table says (-1, a text as "-1").
Payload payloadFromFile(const SaveFile::Batch& file);

// A JSON object: numbers as numbers, the texts as strings.
std::string serialise(const Payload& payload);

// What a text from the cloud holds.
struct Reading {
    enum class Kind { Empty, Unreadable, Readable };
    Kind kind = Kind::Empty;
    // Only entries the payload has, with values the save file may hold: a
    // text of its vocabulary, a number as the load holds the same key, or -1
    // for a key to take its default. Anything else is left out; nothing at
    // all of an unreadable text.
    Payload payload;
    // The cloud save's renown once checked; nullopt when it has none.
    std::optional<double> renown;
};
// Empty for a text of blanks; Unreadable for anything but a JSON object, for
// a text too long to be a save, and for an object whose "renown" is there but
// not a sound number (so a damaged save is never taken as one with no renown).
Reading read(std::string_view text, PackedTime now);

// The value the save file may be given for this key, checked as a load from
// the cloud checks it (a text of its vocabulary, a number as the load takes
// it, -1 for the default); nullopt when it may not. `now` is the game clock.
std::optional<Value> checkedValue(const SaveKey& key, const Value& value, PackedTime now);

// Writes the payload's entries into the save file, each under its own key,
// texts as texts; keys a cloud load does not restore are left alone.
void restore(SaveFile::Batch& file, const Payload& payload);

}  // namespace ew::cloud
