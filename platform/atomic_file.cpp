/*
 * Replaces files by way of a temporary and a rename, and clears away what an interrupted
 * replacement left behind. A write goes to a hidden temporary in the target's own folder, which is
 * then renamed over the target. The cleaning functions find such temporaries again by parsing
 * their names, so the name built for a write and the parser must change together. File access goes
 * through the FileSystem passed in, and the shorter overloads supply the system's one.
 */
#include "platform/atomic_file.h"

#include <atomic>
#include <functional>
#include <unistd.h>

namespace ew {
namespace {

namespace fs = std::filesystem;

// A bare name such as "config.ini" has an empty parent path, so "." stands in for the folder.
fs::path folderOf(const fs::path& path) {
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// ".<name>." then "<pid>.<n>.tmp": hidden, and recognisable by removeStaleTemporaries.
std::string tempPrefix(const fs::path& path) { return "." + path.filename().string() + "."; }

bool isDigits(std::string_view text) {
    // Empty text is refused, so a name with nothing between two dots is not taken for a temporary.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

bool writeFileAtomically(FileSystem& files, const fs::path& path, const std::string& contents,
                         Durability durability) {
    // Shared by all calls in the process and atomic, so threads writing at the same time draw
    // different numbers.
    static std::atomic<unsigned> counter{0};
    const fs::path folder = folderOf(path);
    const std::string prefix = tempPrefix(path) + std::to_string(::getpid()) + ".";

    fs::path temp;
    int handle = -1;
    for (int attempt = 0; attempt < 100 && handle < 0; ++attempt) {
        temp = folder / (prefix + std::to_string(counter++) + ".tmp");
        handle = files.create(temp);
        // When the name is already there, the next number is tried; when it is not, creation
        // failed for another reason and a retry would not help.
        if (handle < 0 && files.stamp(temp).exists == false) return false;
    }
    if (handle < 0) return false;

    const bool powerSafe = durability == Durability::PowerSafe;
    bool ok = files.write(handle, contents);
    ok = ok && (!powerSafe || files.sync(handle));
    // close stands first so that it runs even after a failed write or flush; with the operands
    // swapped, the short circuit would leave the handle open.
    ok = files.close(handle) && ok;
    ok = ok && files.rename(temp, path);
    if (!ok) {
        files.remove(temp);
        return false;
    }
    // A failed folder flush leaves the new file in place; only its survival
    // of a power cut is in doubt, and the next durable write tries again.
    if (powerSafe && !files.syncFolder(folder)) return false;
    return true;
}

bool writeFileAtomically(const fs::path& path, const std::string& contents, Durability durability) {
    return writeFileAtomically(systemFileSystem(), path, contents, durability);
}

std::optional<std::string> readWholeFile(FileSystem& files, const fs::path& path) { return files.read(path); }

std::optional<std::string> readWholeFile(const fs::path& path) { return readWholeFile(systemFileSystem(), path); }

std::optional<fs::path> keepAside(FileSystem& files, const fs::path& path) {
    for (int n = 1; n < 100000; ++n) {
        const fs::path aside = folderOf(path) / (path.filename().string() + ".unreadable-" + std::to_string(n));
        // A taken number is skipped because the rename would replace the file kept there earlier.
        if (files.stamp(aside).exists) continue;
        if (!files.rename(path, aside)) return std::nullopt;
        files.syncFolder(folderOf(path));
        return aside;
    }
    return std::nullopt;
}

namespace {

// The name of the file a temporary of ours was for; nullopt for any other name.
std::optional<std::string> temporaryFor(const std::string& name) {
    // "." then the name, then ".<pid>.<n>.tmp".
    if (name.size() < 8 || name.front() != '.' || name.compare(name.size() - 4, 4, ".tmp") != 0) return std::nullopt;
    // With ".a.ini.12.3.tmp" this leaves "a.ini.12.3"; the last dot gives "3", the one before it
    // "12", and "a.ini" is returned. Searching from the right lets the target's name hold dots of
    // its own.
    const std::string_view rest(name.data() + 1, name.size() - 5);
    const std::size_t n = rest.rfind('.');
    if (n == std::string_view::npos || n == 0 || !isDigits(rest.substr(n + 1))) return std::nullopt;
    const std::size_t pid = rest.rfind('.', n - 1);
    if (pid == std::string_view::npos || pid == 0 || !isDigits(rest.substr(pid + 1, n - pid - 1))) return std::nullopt;
    return std::string(rest.substr(0, pid));
}

void removeTemporariesIf(FileSystem& files, const fs::path& folder,
                         const std::function<bool(const std::string&)>& ours) {
    for (const std::string& name : files.list(folder))
        if (const auto target = temporaryFor(name); target && ours(*target)) files.remove(folder / name);
}

}  // namespace

void removeStaleTemporaries(FileSystem& files, const fs::path& path) {
    const std::string target = path.filename().string();
    removeTemporariesIf(files, folderOf(path), [&](const std::string& t) { return t == target; });
}

void removeStaleTemporariesOf(FileSystem& files, const fs::path& folder, std::string_view stem) {
    // An empty stem matches every temporary in the folder, whatever file it was for.
    removeTemporariesIf(files, folder, [&](const std::string& t) { return t.compare(0, stem.size(), stem) == 0; });
}

void removeStaleTemporaries(const fs::path& path) { removeStaleTemporaries(systemFileSystem(), path); }

}  // namespace ew
