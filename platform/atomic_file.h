#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace ew {

// Replaces path by contents through a temporary file in the same folder and a
// rename, so readers see the old file or the new one, never a torn one.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& contents);
// Flushes the file and its folder to the disk.
void syncFileAndFolder(const std::filesystem::path& path);
// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);
// Deletes the temporary files a killed writeFileAtomically(path, ...) left behind.
void removeStaleTemporaries(const std::filesystem::path& path);

}  // namespace ew
