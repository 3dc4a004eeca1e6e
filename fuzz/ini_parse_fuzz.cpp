// Any bytes as "config.ini": the parse never fails, and what the store would
// write back reads back as itself, with no line the reader would skip.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/ini_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ew::IniDocument doc = ew::IniDocument::parse(text);
    const std::string written = doc.serialise();
    FUZZ_CHECK(ew::IniDocument::parse(written).serialise() == written);
    std::string_view rest(written);
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');
        FUZZ_CHECK(newline != std::string_view::npos);
        FUZZ_CHECK(newline <= ew::IniDocument::kMaxLine);
        rest.remove_prefix(newline + 1);
    }
    for (const auto& section : doc.sections())
        for (const auto& entry : section.entries) {
            const auto* found = doc.find(section.name, entry.key);
            FUZZ_CHECK(found && found->value == entry.value);
        }
    (void)ew::IniStore::damageOf(text, &doc);
    (void)ew::IniStore::parseNumber(text.substr(0, 64));
    return 0;
}
