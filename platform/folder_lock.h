#pragma once
#include <filesystem>
#include <string>

namespace ew {

// Holds the data folder for this copy of the game while it lives, so that a
// second copy started on the same folder can tell, and leave it alone rather
// than write over the first copy's save. The lock goes with the process.
class FolderLock {
public:
    enum class State {
        Held,       // this copy has the folder
        HeldByAnother,
        Unavailable,  // the folder cannot be locked (a file system without locks); why() says why
    };
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    const std::string& why() const { return why_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string why_;
};

}  // namespace ew
