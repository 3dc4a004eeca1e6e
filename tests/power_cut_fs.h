#pragma once
// A file system in memory that knows, for every file and every name, what has
// reached the disk, and so what a power cut at any moment could leave behind.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace ew::test {

// What a cut does with what had not reached the disk.
struct CutChoice {
    enum class Names { Durable, Latest, Any } names = Names::Any;
    // Unsynced data: never written (the file keeps its synced length), written
    // as zeros (the length reached the disk, the data did not), written, or
    // each 4 KiB block any of these.
    enum class Data { Dropped, Zeroed, Written, Any } data = Data::Any;
};

// Path to contents: the disk as a cut left it.
using DiskImage = std::map<std::string, std::string>;

class PowerCutFileSystem final : public FileSystem {
public:
    struct Step {
        std::string kind, path, to;
    };

    // The folders given exist from the start, and the files given are on the disk.
    explicit PowerCutFileSystem(std::set<std::string> folders, const DiskImage& files = {});

    int create(const std::filesystem::path& path) override;
    bool write(int handle, std::string_view data) override;
    bool sync(int handle) override;
    bool close(int handle) override;
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool remove(const std::filesystem::path& path) override;
    bool syncFolder(const std::filesystem::path& folder) override;
    bool makeFolder(const std::filesystem::path& folder) override;
    std::optional<std::string> read(const std::filesystem::path& path) override;
    FileStamp stamp(const std::filesystem::path& path) override;
    std::vector<std::string> list(const std::filesystem::path& folder) override;
    std::string error() const override { return error_; }

    // Each change, in order.
    const std::vector<Step>& steps() const { return steps_; }
    // Called after each change, with the change.
    std::function<void(const Step&)> afterStep;
    // What a power cut now could leave on the disk.
    DiskImage cut(CutChoice choice, std::mt19937& rng) const;
    // What the files hold now, as a kill would leave them.
    DiskImage now() const;
    std::set<std::string> folders() const { return folders_; }
    int fsyncs() const { return fsyncs_; }

private:
    struct Inode {
        std::string data;
        std::size_t synced = 0;  // data before this offset is on the disk
        std::uint64_t version = 0;
    };
    struct Name {
        std::optional<int> now;
        // Every value held since the folder was last flushed, the flushed one first.
        std::vector<std::optional<int>> since;
    };
    void setName(const std::string& path, std::optional<int> inode);
    bool fail(const std::string& why);
    void record(std::string kind, std::string path, std::string to = {});
    std::string contentAfterCut(const Inode& inode, CutChoice::Data data, std::mt19937& rng) const;

    std::set<std::string> folders_;
    // Folders made whose names have not reached the disk: a cut may take them
    // with everything in them.
    std::set<std::string> unflushedFolders_;
    std::map<int, Inode> inodes_;
    std::map<std::string, Name> names_;
    std::map<int, int> handles_;  // handle to inode
    int nextInode_ = 1, nextHandle_ = 3;
    std::uint64_t clock_ = 0;
    int fsyncs_ = 0;
    std::vector<Step> steps_;
    std::string error_;
};

}  // namespace ew::test
