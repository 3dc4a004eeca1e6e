#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace ew {

enum class Durability {
    // Survives a kill: readers see the old file or the new one, never a torn
    // one. A power cut may leave the new name on data that never reached the disk.
    KillSafe,
    // Also survives a power cut: the data is on the disk before the rename,
    // and the rename is on the disk before the call returns.
    PowerSafe,
};

// Replaces path by contents through a temporary file in the same folder and a
// rename. False, with fs.error() saying why, when it could not.
bool writeFileAtomically(FileSystem& fs, const std::filesystem::path& path, const std::string& contents,
                         Durability durability);
bool writeFileAtomically(const std::filesystem::path& path, const std::string& contents,
                         Durability durability = Durability::KillSafe);
// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> readWholeFile(FileSystem& fs, const std::filesystem::path& path);
std::optional<std::string> readWholeFile(const std::filesystem::path& path);
// Moves a damaged or unreadable file out of the way, never deleting it, as
// "<name>.unreadable-N" beside it (the first N free), the move made durable.
// The new path, or nullopt with fs.error() saying why.
std::optional<std::filesystem::path> keepAside(FileSystem& fs, const std::filesystem::path& path);
// Deletes the temporary files a killed writeFileAtomically(path, ...) left behind.
void removeStaleTemporaries(FileSystem& fs, const std::filesystem::path& path);
// The same for every file of the folder whose name begins with stem (the save
// and its copies: "config.ini", "config.ini.good", "config.ini.before-revival").
void removeStaleTemporariesOf(FileSystem& fs, const std::filesystem::path& folder, std::string_view stem);
void removeStaleTemporaries(const std::filesystem::path& path);

}  // namespace ew
