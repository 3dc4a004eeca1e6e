#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/file_system.h"

namespace ew {

// Copies of the save a player can come back to: one for each day of play in
// the folder "backups" of the data folder (the newest Kept of them), each
// written whole and made durable. Together with the save's durable copy and
// the copies kept before a revival or a cloud load, they are what a save that
// cannot be read is offered back from.
class SaveBackups {
public:
    static constexpr int Kept = 5;
    static constexpr const char* Folder = "backups";

    SaveBackups(FileSystem& files, std::filesystem::path dataDir, std::string fileName = "config.ini");

    // Keeps contents as the copy of day (YYYYMMDD) unless that day has one
    // written after every other; drops any dated after the newest written (a
    // clock that was set ahead made them); then lets the oldest written go
    // beyond Kept. False when it could not be written.
    bool keepDaily(const std::string& contents, int day);
    // The daily copies on disk, the first written first: by the save's write
    // number they carry, then by their day.
    std::vector<std::filesystem::path> daily() const;

    struct Candidate {
        std::filesystem::path path;
        std::string label;  // what it is, for the player
        std::int64_t when = 0;  // when it was written, in nanoseconds of the file's time
        std::string text;       // what it holds
        std::uint64_t writeNumber = 0;  // of the save it copies; 0 for one from before copies carried it
    };
    // Every copy of the save that reads whole, newest first: by the write
    // number each carries, whatever the clock said when it was made.
    std::vector<Candidate> loadable() const;
    // The highest write number any whole copy carries; 0 when none does.
    std::uint64_t newestWriteNumber() const;
    // Puts a copy in place of the save; what was there is moved aside, never
    // deleted. The reason when it cannot.
    std::optional<std::string> restore(const Candidate& copy);

    // Why the next start would not go on with a saved game: the save cannot
    // be read, or neither it nor its durable copy holds a whole game (gone,
    // empty, zero-filled, cut short). nullopt when one of them does.
    struct Trouble {
        std::string why;
        bool unreadable = false;  // the save is there, and nothing may be written over it
    };
    std::optional<Trouble> trouble() const;
    // Moves the save aside, and its durable copy when that is no whole save,
    // as "<name>.unreadable-N", so that the next start is a new player's and
    // writes over neither. The reason when it cannot.
    std::optional<std::string> setAside();

private:
    struct Daily {
        std::uint64_t writeNumber;
        int day;
        std::filesystem::path path;
        // The web build's library has no three-way comparison of paths.
        bool operator<(const Daily& o) const {
            return std::tie(writeNumber, day, path) < std::tie(o.writeNumber, o.day, o.path);
        }
    };
    std::vector<Daily> dailies() const;
    std::filesystem::path dailyPath(int day) const;

    FileSystem& files_;
    std::filesystem::path dataDir_;
    std::string fileName_;
    std::optional<int> lastDay_;
};

}  // namespace ew
