/*
 * Simulates a disk on which file data and file names become durable separately. A name leads to an
 * inode number and the inode holds the bytes, so a rename moves no data. `sync` makes an inode's
 * data durable, while `syncFolder` makes the names in one folder durable; a new file needs both to
 * be certain to survive. Until then each name keeps its earlier values and each inode remembers
 * how much of it was synced. `cut` picks from that history to build a disk image and leaves the
 * simulated disk as it was.
 */
#include "power_cut_fs.h"

#include <algorithm>

namespace ew::test {

namespace {
constexpr std::size_t Block = 4096;

// A bare file name lies in ".", so that folder must be among the known ones before such a file can
// be created.
std::string folderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}
}  // namespace

PowerCutFileSystem::PowerCutFileSystem(std::set<std::string> folders, const DiskImage& files)
    : folders_(std::move(folders)) {
    for (const auto& [path, data] : files) {
        const int id = nextInode_++;
        inodes_[id] = Inode{data, data.size(), ++clock_};
        // The history holds just this inode and the data counts as fully synced, so whatever a cut
        // chooses, the file comes back whole until it is changed.
        names_[path] = Name{id, {id}};
    }
}

// Returns false so that a caller can set the error and leave in one statement. A later success
// does not clear the text.
bool PowerCutFileSystem::fail(const std::string& why) {
    error_ = why;
    return false;
}

void PowerCutFileSystem::record(std::string kind, std::string path, std::string to) {
    steps_.push_back({std::move(kind), std::move(path), std::move(to)});
    // Runs after the change has been made, so a callback can call `cut` for the state at this very
    // step. The reference points into steps_ and holds only until another step is recorded.
    if (afterStep) afterStep(steps_.back());
}

void PowerCutFileSystem::setName(const std::string& path, std::optional<int> inode) {
    Name& name = names_[path];
    // A name seen for the first time records "no file" as its flushed value. After creating inode
    // 5 the history is {none, 5}, so a cut may still leave the file out.
    if (name.since.empty()) name.since.push_back(name.now);
    name.now = inode;
    name.since.push_back(inode);
}

int PowerCutFileSystem::create(const std::filesystem::path& p) {
    const std::string path = p.string();
    if (!folders_.count(folderOf(path))) return fail("No such file or directory"), -1;
    // An existing file is refused, not emptied. A name that was removed may be used again.
    if (auto it = names_.find(path); it != names_.end() && it->second.now) return fail("File exists"), -1;
    const int id = nextInode_++;
    inodes_[id] = Inode{{}, 0, ++clock_};
    const int handle = nextHandle_++;
    handles_[handle] = id;
    setName(path, id);
    record("create", path);
    return handle;
}

bool PowerCutFileSystem::write(int handle, std::string_view data) {
    auto it = handles_.find(handle);
    if (it == handles_.end()) return fail("Bad file descriptor");
    Inode& inode = inodes_[it->second];
    // `synced` stays where it was, so the bytes added here are the part a cut may drop or zero.
    inode.data.append(data);
    inode.version = ++clock_;
    record("write", std::to_string(it->second));
    return true;
}

bool PowerCutFileSystem::sync(int handle) {
    auto it = handles_.find(handle);
    if (it == handles_.end()) return fail("Bad file descriptor");
    Inode& inode = inodes_[it->second];
    // Covers the data alone. The file's name can still be lost until its folder is synced.
    inode.synced = inode.data.size();
    ++fsyncs_;
    record("fsync", std::to_string(it->second));
    return true;
}

// Closing syncs nothing and records no step; unsynced data stays at risk afterwards.
bool PowerCutFileSystem::close(int handle) {
    if (!handles_.erase(handle)) return fail("Bad file descriptor");
    return true;
}

bool PowerCutFileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    auto it = names_.find(from.string());
    if (it == names_.end() || !it->second.now) return fail("No such file or directory");
    if (!folders_.count(folderOf(to.string()))) return fail("No such file or directory");
    const int id = *it->second.now;
    // The target's former inode stays in its history, so a cut before the folder is synced can
    // bring back the old contents. The two names have separate histories: with Names::Any a cut
    // may leave both, one or neither.
    setName(to.string(), id);
    setName(from.string(), std::nullopt);
    record("rename", from.string(), to.string());
    return true;
}

bool PowerCutFileSystem::remove(const std::filesystem::path& p) {
    auto it = names_.find(p.string());
    if (it == names_.end() || !it->second.now) return fail("No such file or directory");
    setName(p.string(), std::nullopt);
    record("remove", p.string());
    return true;
}

bool PowerCutFileSystem::syncFolder(const std::filesystem::path& p) {
    const std::string folder = p.string();
    if (!folders_.count(folder)) return fail("No such file or directory");
    for (auto it = names_.begin(); it != names_.end();) {
        if (folderOf(it->first) != folder) {
            ++it;
        } else if (!it->second.now) {
            it = names_.erase(it);
        } else {
            // With a single entry left, each way of choosing names gives the same answer, so the
            // name is now durable.
            it->second.since = {it->second.now};
            ++it;
        }
    }
    // Files that no name can lead to any more are gone for good.
    std::set<int> reachable;
    for (const auto& [path, name] : names_)
        for (const auto& id : name.since)
            if (id) reachable.insert(*id);
    for (const auto& [path, name] : names_)
        if (name.now) reachable.insert(*name.now);
    // An open handle keeps its inode even when no name leads there. Otherwise a later write
    // through it would start again from an empty inode.
    for (const auto& [handle, id] : handles_) reachable.insert(id);
    std::erase_if(inodes_, [&](const auto& entry) { return !reachable.count(entry.first); });
    // Flushing a folder makes the names inside it durable, not its own. A new folder becomes
    // durable when its parent is synced.
    std::erase_if(unflushedFolders_, [&](const std::string& f) { return folderOf(f) == folder; });
    ++fsyncs_;
    record("fsync folder", folder);
    return true;
}

bool PowerCutFileSystem::makeFolder(const std::filesystem::path& p) {
    if (!folders_.count(folderOf(p.string()))) return fail("No such file or directory");
    folders_.insert(p.string());
    unflushedFolders_.insert(p.string());
    record("mkdir", p.string());
    return true;
}

// Returns unsynced data too, as a running program would see it. An empty file gives an empty
// string, a missing one gives nullopt and sets the error.
std::optional<std::string> PowerCutFileSystem::read(const std::filesystem::path& p) {
    auto it = names_.find(p.string());
    if (it == names_.end() || !it->second.now) {
        fail("No such file or directory");
        return std::nullopt;
    }
    return inodes_.at(*it->second.now).data;
}

FileStamp PowerCutFileSystem::stamp(const std::filesystem::path& p) {
    if (folders_.count(p.string())) return {.exists = true, .device = 1, .folder = true};
    auto it = names_.find(p.string());
    if (it == names_.end() || !it->second.now) return {};
    const Inode& inode = inodes_.at(*it->second.now);
    // The version comes from clock_, which rises with each create and write, so a write changes
    // the stamp. A file renamed into place shows up through its different inode number.
    return {true, 1, static_cast<std::uint64_t>(*it->second.now), inode.data.size(),
            static_cast<std::int64_t>(inode.version), 0, true, false};
}

// Lists files only, not subfolders. The folder is compared as text, so it must be spelled as
// `folderOf` gives it, without a trailing slash.
std::vector<std::string> PowerCutFileSystem::list(const std::filesystem::path& p) {
    std::vector<std::string> out;
    for (const auto& [path, name] : names_)
        if (name.now && folderOf(path) == p.string()) out.push_back(std::filesystem::path(path).filename().string());
    return out;
}

std::string PowerCutFileSystem::contentAfterCut(const Inode& inode, CutChoice::Data data, std::mt19937& rng) const {
    std::string out = inode.data.substr(0, inode.synced);
    const std::string tail = inode.data.substr(inode.synced);
    const bool any = data == CutChoice::Data::Any;
    if (tail.empty() || data == CutChoice::Data::Dropped) return out;
    // The new length did not reach the disk: none of the blocks past it count.
    if (any && std::uniform_int_distribution<int>(0, 2)(rng) == 0) return out;
    // Blocks are counted from the end of the synced data, not from the start of the file. With 100
    // synced bytes out of 5000 the tail is 4900 bytes, in blocks of 4096 and 804, and with Any
    // each is kept or zeroed by its own draw.
    for (std::size_t at = 0; at < tail.size(); at += Block) {
        const std::string block = tail.substr(at, Block);
        const bool written = any ? std::uniform_int_distribution<int>(0, 1)(rng) == 1 : data == CutChoice::Data::Written;
        out += written ? block : std::string(block.size(), '\0');
    }
    return out;
}

DiskImage PowerCutFileSystem::cut(CutChoice choice, std::mt19937& rng) const {
    // The folders whose names the cut takes; a file under any of them is gone.
    std::set<std::string> lost;
    for (const std::string& f : unflushedFolders_)
        if (choice.names == CutChoice::Names::Durable ||
            (choice.names == CutChoice::Names::Any && std::bernoulli_distribution(0.5)(rng)))
            lost.insert(f);
    // Climbs through all the parents: for "a/b/c" it looks at "a/b" and then "a", so losing an
    // outer folder also takes the files deeper down.
    auto underLost = [&](const std::string& path) {
        for (std::string f = folderOf(path); f != "." && f != "/"; f = folderOf(f))
            if (lost.count(f)) return true;
        return false;
    };
    DiskImage image;
    for (const auto& [path, name] : names_) {
        if (underLost(path)) continue;
        std::optional<int> id = name.now;
        if (!name.since.empty()) {
            switch (choice.names) {
                case CutChoice::Names::Durable: id = name.since.front(); break;
                case CutChoice::Names::Latest: id = name.since.back(); break;
                case CutChoice::Names::Any:
                    // Any value held since the last flush can come back, not just the first or
                    // last. For a file created and then removed, {none, 5, none}, it returns in
                    // one case out of three.
                    id = name.since[std::uniform_int_distribution<std::size_t>(0, name.since.size() - 1)(rng)];
            }
        }
        // No inode means that the name is absent from the image. The lookup relies on `syncFolder`
        // keeping every inode that a history still mentions.
        if (id) image[path] = contentAfterCut(inodes_.at(*id), choice.data, rng);
    }
    return image;
}

// Unlike `cut`, this ignores what was synced: a killed process loses none of the data it had
// already written.
DiskImage PowerCutFileSystem::now() const {
    DiskImage image;
    for (const auto& [path, name] : names_)
        if (name.now) image[path] = inodes_.at(*name.now).data;
    return image;
}

}  // namespace ew::test
