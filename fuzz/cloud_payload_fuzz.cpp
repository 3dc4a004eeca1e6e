// Any text from the cloud: reading it never fails, and a readable payload
// written out again reads back as the same payload.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/cloud_payload.h"
#include "fuzz/fuzz_check.h"

namespace {
// The game clock the reading holds moments against; any one will do.
constexpr ew::PackedTime Now = 20270105120000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ew::cloud::Reading reading = ew::cloud::read(text, Now);
    if (reading.kind != ew::cloud::Reading::Kind::Readable) return 0;
    const ew::cloud::Reading again = ew::cloud::read(ew::cloud::serialise(reading.payload), Now);
    FUZZ_CHECK(again.kind == ew::cloud::Reading::Kind::Readable);
    FUZZ_CHECK(again.payload == reading.payload);
    return 0;
}
