#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/calendar.h"
#include "platform/file_system.h"

namespace ew {

struct Notification {
    int handle = 0;
    std::string tag, title, text;
    DateTime at = 0;
    bool operator==(const Notification&) const = default;
};

// Local notifications: the game schedules and cancels, never reacts to them.
class Notifications {
public:
    virtual ~Notifications() = default;
    virtual int schedule(DateTime at, const std::string& title, const std::string& text,
                         const std::string& tag) = 0;
    // A copy in order of scheduling, so cancelling while walking it is safe.
    virtual std::vector<Notification> pending() const = 0;
    virtual void cancel(int handle) = 0;

    // Cancels every pending notification of that tag.
    void cancelTag(const std::string& tag);
};

// Held in memory only, for runs that must leave nothing behind.
class MemoryNotifications : public Notifications {
public:
    int schedule(DateTime at, const std::string& title, const std::string& text,
                 const std::string& tag) override;
    std::vector<Notification> pending() const override { return pending_; }
    void cancel(int handle) override;

protected:
    std::vector<Notification> pending_;
    int nextHandle_ = 1;
};

// Pending notifications kept in a file of the data folder, so they outlive
// the process and a power cut as a phone's would. A file that cannot be read
// counts as none pending.
//
// Each write is flushed to the disk, which costs milliseconds on a phone's
// flash, while the game keeps rescheduling the same reminder a few minutes
// ahead. So a reminder of a tag the file does not hold yet is written at once
// (it must survive a kill); any other change waits for flush(), and is
// written only when a reminder came or went, its words changed or its moment
// moved a minute or more.
class FileNotifications final : public MemoryNotifications {
public:
    explicit FileNotifications(std::filesystem::path file, FileSystem& files = systemFileSystem());
    ~FileNotifications() override;
    int schedule(DateTime at, const std::string& title, const std::string& text,
                 const std::string& tag) override;
    void cancel(int handle) override;
    // Writes what changed enough since the last write; true when it wrote.
    bool flush();

private:
    void load();
    bool save();
    bool differsFromFile() const;
    std::filesystem::path file_;
    FileSystem& files_;
    std::vector<Notification> written_;  // what the file holds
    bool dirty_ = false;
};

}  // namespace ew
