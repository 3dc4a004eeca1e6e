#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ew {

// What a file looked like when last seen, to tell whether someone changed it.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t mtimeSec = 0, mtimeNsec = 0;
    bool plain = false, folder = false;  // a plain file; a folder
    bool shared = false;                 // others than its owner may read or write it
    bool operator==(const FileStamp&) const = default;
};

// The few file operations the game's saved files go through. The tests put a
// file system in their place that records each step and can cut the power
// between any two of them.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // A new file that must not exist yet; -1 when it cannot be made (error()
    // says why).
    virtual int create(const std::filesystem::path& path) = 0;
    virtual bool write(int handle, std::string_view data) = 0;
    // The file's data reaches the disk.
    virtual bool sync(int handle) = 0;
    virtual bool close(int handle) = 0;
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual bool remove(const std::filesystem::path& path) = 0;
    // The folder's names (made, renamed, removed) reach the disk.
    virtual bool syncFolder(const std::filesystem::path& folder) = 0;
    virtual bool makeFolder(const std::filesystem::path& folder) = 0;

    // No file the game keeps comes near this size (the save's lines are
    // capped, and it has a few hundred of them at most).
    static constexpr std::size_t MaxRead = 32u << 20;
    // The whole file; nullopt when it cannot be read: also when it is not a
    // plain file (a FIFO, a device) or is larger than MaxRead.
    virtual std::optional<std::string> read(const std::filesystem::path& path) = 0;
    virtual FileStamp stamp(const std::filesystem::path& path) = 0;
    // The plain names in a folder; empty when it cannot be listed.
    virtual std::vector<std::string> list(const std::filesystem::path& folder) = 0;
    // The reason the last failed operation gave.
    virtual std::string error() const = 0;
};

// The machine's own file system.
FileSystem& systemFileSystem();
// Another view of it, for a thread of its own (each keeps its own error()).
std::unique_ptr<FileSystem> makeSystemFileSystem();

}  // namespace ew
