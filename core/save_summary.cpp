/*
 * Reads the few figures an offer shows straight from a save's text, with no GameState filled, and
 * puts them into words. Numbers go through loadedNumber, so they match what a load would make of
 * them.
 */
#include "core/save_summary.h"

#include "core/number_text.h"
#include "core/save_keys.h"
#include "core/save_load.h"
#include "platform/ini_store.h"

namespace ew {

SaveSummary summariseSave(const std::string& text) {
    const IniDocument doc = IniDocument::parse(text);
    auto number = [&](const SaveKey& k) {
        const IniDocument::Entry* e = doc.find(std::string(k.section), std::string(k.key));
        // A missing entry and a text that is no number both end as the new player's value.
        const auto stored = e ? IniStore::parseNumber(e->value) : std::nullopt;
        // Only the range is wanted here, not the clock a time is checked against.
        return stored ? loadedNumber(k, *stored, 0).value_or(k.newPlayer) : k.newPlayer;
    };
    SaveSummary out;
    out.renown = number(*save::keyOf(&GameState::Renown));
    out.gold = number(*save::keyOf(&GameState::Gold));
    // Compared after the range is applied: 0.7 under a Flag key counts as 1.
    for (const SaveKey& k : save::keys())
        if (k.counted && number(k) == 1) ++out.unlocks;
    return out;
}

std::string describeSave(const SaveSummary& s) {
    return "renown " + wholeNumber(s.renown) + ", " + std::to_string(s.unlocks) + " unlock" +
           (s.unlocks == 1 ? "" : "s") + ", " + wholeNumber(s.gold) + " gold";
}

}  // namespace ew
