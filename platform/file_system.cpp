/*
 * Carries out the game's file operations directly through POSIX calls, turning each failed call
 * into a plain result such as false, -1 or nullopt. The reason is kept as text in one string per
 * object, which later successes do not clear, so it means something only right after a failure.
 * Callers own the handle that create() returns and pass it to write(), sync() and close(); reading
 * a file or syncing a folder opens and closes a descriptor of its own.
 */
#include "platform/file_system.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace ew {
namespace {

class SystemFileSystem final : public FileSystem {
public:
    int create(const std::filesystem::path& path) override {
        // The user's alone: the data folder holds the forge's sync code beside the save.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return fd >= 0 ? fd : failed(-1);
    }

    // The system may take fewer bytes than offered: of 10 it may take 4, and the loop then offers
    // the other 6. On failure a part may already be in the file. Empty data succeeds without a
    // call.
    bool write(int handle, std::string_view data) override {
        while (!data.empty()) {
            const ssize_t n = ::write(handle, data.data(), data.size());
            if (n < 0) {
                // A signal arrived before anything was written, so the same bytes are offered
                // again.
                if (errno == EINTR) continue;
                return failed(false);
            }
            data.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    bool sync(int handle) override { return ::fsync(handle) == 0 || failed(false); }
    bool close(int handle) override { return ::close(handle) == 0 || failed(false); }

    // An existing file at the target is replaced in one step, so its name never goes missing in
    // between. Both paths must be on the same file system.
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 || failed(false);
    }

    bool remove(const std::filesystem::path& path) override {
        return ::unlink(path.c_str()) == 0 || failed(false);
    }

    bool syncFolder(const std::filesystem::path& folder) override {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return failed(false);
        // failed() has to run before the close below, which could overwrite errno.
        const bool ok = ::fsync(fd) == 0 || failed(false);
        ::close(fd);
        return ok;
    }

    // A name that already exists counts as success, so this can be called at every start. Only the
    // last part of the path is made; its parent must exist.
    bool makeFolder(const std::filesystem::path& folder) override {
        return ::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST || failed(false);
    }

    std::optional<std::string> read(const std::filesystem::path& path) override {
        // Not blocking: a FIFO in a file's place must not hang the start.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return failed(std::nullopt);
        struct stat info {};
        // Asks about the open descriptor, not the path, so the file judged is the one read even if
        // the name is replaced meanwhile.
        if (::fstat(fd, &info) != 0) {
            failed(false);
            ::close(fd);
            return std::nullopt;
        }
        // A device or a FIFO could feed bytes for ever.
        if (!S_ISREG(info.st_mode) || info.st_size > static_cast<off_t>(MaxRead)) {
            // Set by hand, as no call failed and errno says nothing about this. MaxRead >> 20
            // turns bytes into MiB: 32u << 20 gives 32.
            error_ = !S_ISREG(info.st_mode) ? "not a plain file" : "larger than any file of the game can be (" +
                                                                      std::to_string(MaxRead >> 20) + " MiB)";
            ::close(fd);
            return std::nullopt;
        }
        std::string text;
        // The size is only a hint to avoid regrowth; the loop reads until the system reports the
        // end.
        text.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                failed(false);
                ::close(fd);
                return std::nullopt;
            }
            if (n == 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
            // Tested after each chunk, so the text never passes the limit by more than one buffer.
            if (text.size() > MaxRead) {  // it grew while read
                error_ = "larger than any file of the game can be";
                ::close(fd);
                return std::nullopt;
            }
        }
        ::close(fd);
        return text;
    }

    FileStamp stamp(const std::filesystem::path& path) override {
        struct stat info {};
        // A link is followed to its target. Any failure, not only a missing file, gives the empty
        // stamp with exists false, and error() is left as it was.
        if (::stat(path.c_str(), &info) != 0) return {};
        return {true,
                static_cast<std::uint64_t>(info.st_dev),
                static_cast<std::uint64_t>(info.st_ino),
                static_cast<std::uint64_t>(info.st_size),
                static_cast<std::int64_t>(info.st_mtim.tv_sec),
                static_cast<std::int64_t>(info.st_mtim.tv_nsec),
                S_ISREG(info.st_mode),
                S_ISDIR(info.st_mode),
                (info.st_mode & 077) != 0};
    }

    std::vector<std::string> list(const std::filesystem::path& folder) override {
        std::vector<std::string> names;
        std::error_code ec;
        // The error_code forms do not throw. An error midway ends the loop, and the names gathered
        // so far are returned without setting error().
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        return names;
    }

    std::string error() const override { return error_; }

private:
    // Hands back whatever it is given, so one call both records the reason and supplies the
    // caller's failure value. It must come straight after the failed call, while errno is still
    // its own.
    template <class T>
    T failed(T result) {
        error_ = std::strerror(errno);
        return result;
    }
    std::string error_;
};

}  // namespace

// Made on first use and shared by all callers, its error text included.
FileSystem& systemFileSystem() {
    static SystemFileSystem fs;
    return fs;
}

std::unique_ptr<FileSystem> makeSystemFileSystem() { return std::make_unique<SystemFileSystem>(); }

}  // namespace ew
