#pragma once
#include <map>
#include <memory>
#include <set>

#include "platform/file_system.h"

namespace ew {

// The files of another file system as they stand, with every change made
// here kept in memory only: a scratch run of the game reads the player's
// folder and writes nothing into it.
class ScratchFiles final : public FileSystem {
public:
    explicit ScratchFiles(std::unique_ptr<FileSystem> below);

    int create(const std::filesystem::path& path) override;
    bool write(int handle, std::string_view data) override;
    bool sync(int) override { return true; }
    bool close(int handle) override;
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool remove(const std::filesystem::path& path) override;
    bool syncFolder(const std::filesystem::path&) override { return true; }
    bool makeFolder(const std::filesystem::path& folder) override;
    std::optional<std::string> read(const std::filesystem::path& path) override;
    FileStamp stamp(const std::filesystem::path& path) override;
    std::vector<std::string> list(const std::filesystem::path& folder) override;
    std::string error() const override { return error_; }

private:
    // A file written here; a name removed here shows nothing beneath.
    struct Own {
        std::string data;
        bool removed = false;
        std::uint64_t version = 0;
    };
    bool exists(const std::filesystem::path& path);

    std::unique_ptr<FileSystem> below_;
    std::map<std::filesystem::path, Own> own_;
    std::set<std::filesystem::path> folders_;
    std::map<int, std::filesystem::path> open_;
    int nextHandle_ = 1;
    std::uint64_t writes_ = 0;
    std::string error_;
};

}  // namespace ew
