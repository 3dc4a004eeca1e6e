// Any bytes as "config.ini" of a phone: the whole start-up runs on them and
// shows the anvil, and the file it leaves reads back as itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/session.h"
#include "fuzz/fuzz_check.h"
#include "platform/atomic_file.h"
#include "platform/file_seal.h"
#include "platform/frame_step.h"
#include "tests/power_cut_fs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ew::test::PowerCutFileSystem files({"/data"}, {{"/data/config.ini", text}});
    ew::PlatformOptions options;
    options.kind = ew::PlatformKind::Android;
    options.dataDir = "/data";
    options.files = &files;
    options.clock = 20'000.5;
    options.seed = 1;
    ew::Session session(options);
    // A second and a half to the anvil, two more for the weapon's own saves.
    for (int frame = 0; frame < 4 * ew::Runtime::FramesPerSecond; ++frame)
        ew::runFrame(session.runtime, session.platform);
    FUZZ_CHECK(session.runtime.screen() == "smith");
    const auto written = ew::readWholeFile(files, "/data/config.ini");
    FUZZ_CHECK(written.has_value());
    // Sealed whole, and what the seal holds reads back as itself.
    FUZZ_CHECK(ew::seal::check(*written).state == ew::seal::State::Whole);
    const std::string body(ew::seal::bodyOf(*written));
    FUZZ_CHECK(ew::IniDocument::parse(body).serialise() == body);
    return 0;
}
