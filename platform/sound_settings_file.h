#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "platform/sound.h"

namespace ew {

// The player's sound settings in a file of their own in the data folder,
// "settings.ini", apart from the saved game and the cloud copy. Written whole
// through a temporary file and a rename, as the save is, so a kill leaves the
// old settings or the new ones; the background makes them survive a power
// cut as well.
class SoundSettingsFile {
public:
    static constexpr const char* FileName = "settings.ini";

    SoundSettingsFile(std::filesystem::path folder, FileSystem& files);

    // The stored settings; a missing file, or a damaged or missing value,
    // gives the default, and the file is written again with what was read.
    SoundSettings load();
    // False when the file could not be written (a full disk): the settings
    // still apply for this run.
    bool store(const SoundSettings& settings);
    // Writes the last settings again so that they reach the disk, when a
    // change has not yet (the background signal).
    void makeDurable();

    const std::filesystem::path& path() const { return path_; }

    // The file's text between its seal's lines (platform/file_seal.h).
    static std::string serialise(const SoundSettings& settings);
    // What a file's text holds; complete is false when any value was absent or
    // damaged and took its default.
    static SoundSettings parse(const std::string& text, bool* complete = nullptr);

private:
    bool write(Durability durability);

    std::filesystem::path path_;
    FileSystem& files_;
    SoundSettings last_;
    bool unsynced_ = false;
    std::uint64_t written_ = 0;
};

}  // namespace ew
