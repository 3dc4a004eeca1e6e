/*
 * Lays an in-memory layer of changes over another file system, which is only ever read. A path is
 * looked up among the layer's own entries first and below only when it has none there. A removed
 * entry therefore hides the file underneath. One counter numbers the changes to files, and stamps
 * report that number.
 */
#include "platform/scratch_files.h"

namespace ew {

ScratchFiles::ScratchFiles(std::unique_ptr<FileSystem> below) : below_(std::move(below)) {}

bool ScratchFiles::exists(const std::filesystem::path& path) {
    auto it = own_.find(path);
    if (it != own_.end()) return !it->second.removed;
    return folders_.count(path) != 0 || below_->stamp(path).exists;
}

int ScratchFiles::create(const std::filesystem::path& path) {
    if (exists(path)) {
        error_ = "File exists";
        return -1;
    }
    // Replaces the mark of an earlier removal too, so a deleted name can be created again,
    // starting empty.
    own_[path] = Own{{}, false, ++writes_};
    open_[nextHandle_] = path;
    return nextHandle_++;
}

bool ScratchFiles::write(int handle, std::string_view data) {
    auto it = open_.find(handle);
    if (it == open_.end()) {
        error_ = "Bad file descriptor";
        return false;
    }
    Own& file = own_[it->second];
    file.data.append(data);
    file.version = ++writes_;
    return true;
}

bool ScratchFiles::close(int handle) { return open_.erase(handle) != 0; }

// The source may live in either layer: read fetches its whole text, which becomes the target's own
// entry, replacing what was there. The source stays behind as a removed entry, or a copy below
// would show again.
bool ScratchFiles::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    auto data = read(from);
    if (!data) return false;
    own_[to] = Own{std::move(*data), false, ++writes_};
    own_[from] = Own{{}, true, ++writes_};
    return true;
}

bool ScratchFiles::remove(const std::filesystem::path& path) {
    if (!exists(path)) {
        error_ = "No such file or directory";
        return false;
    }
    // Marked, not erased: without the entry, lookups would fall through to the file below.
    own_[path] = Own{{}, true, ++writes_};
    return true;
}

bool ScratchFiles::makeFolder(const std::filesystem::path& folder) {
    folders_.insert(folder);
    return true;
}

std::optional<std::string> ScratchFiles::read(const std::filesystem::path& path) {
    auto it = own_.find(path);
    if (it == own_.end()) {
        auto data = below_->read(path);
        // The reason is copied up, since callers ask this layer for its error.
        if (!data) error_ = below_->error();
        return data;
    }
    if (it->second.removed) {
        error_ = "No such file or directory";
        return std::nullopt;
    }
    return it->second.data;
}

FileStamp ScratchFiles::stamp(const std::filesystem::path& path) {
    auto it = own_.find(path);
    if (it == own_.end()) {
        if (folders_.count(path)) return {true, 0, 0, 0, 0, 0, false, true};
        return below_->stamp(path);
    }
    if (it->second.removed) return {};
    // Each write a new inode: a stamp tells the file was changed.
    return {true, 0, it->second.version, it->second.data.size(), 0, 0, true, false};
}

// Merges both layers, so a name found in each appears once. With a and b below, b removed and c
// created here, the result is a and c, in sorted order.
std::vector<std::string> ScratchFiles::list(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const std::string& name : below_->list(folder)) names.insert(name);
    for (const auto& [path, file] : own_) {
        if (path.parent_path() != folder) continue;
        if (file.removed) names.erase(path.filename().string());
        else names.insert(path.filename().string());
    }
    return {names.begin(), names.end()};
}

}  // namespace ew
