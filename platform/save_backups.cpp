#include "platform/save_backups.h"

#include <algorithm>
#include <cstdio>

#include "platform/atomic_file.h"
#include "platform/ini_store.h"

namespace ew {

namespace {

// "config-YYYYMMDD.ini": the day, when the name is one of ours.
std::optional<int> dayOf(const std::string& name, const std::string& stem) {
    const std::string prefix = stem + "-", suffix = ".ini";
    // The length is compared first, so the suffix offset below cannot go under zero. For the stem
    // "config" a match has 7 + 8 + 4 = 19 characters.
    if (name.size() != prefix.size() + 8 + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    int day = 0;
    // Only digits are asked for, not a real calendar date; eight of them give at most 99999999,
    // which fits an int.
    for (std::size_t i = prefix.size(); i < prefix.size() + 8; ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        day = day * 10 + (name[i] - '0');
    }
    return day;
}

// "config.ini" gives "config". Daily copies are named from this stem, while the copies beside the
// save append to the full file name.
std::string stemOf(const std::string& fileName) { return std::filesystem::path(fileName).stem().string(); }

// Why a text is no whole save as far as can be told, when it is not: a sign
// of a power cut, or not one section.
std::optional<std::string> notWhole(const std::string& text, const IniDocument* good) {
    if (auto damage = IniStore::damageOf(text, good)) return damage;
    if (IniDocument::parse(text).sections().empty()) return "holds no game";
    return std::nullopt;
}

}  // namespace

// The file system is held by reference, so it must outlive this object.
SaveBackups::SaveBackups(FileSystem& files, std::filesystem::path dataDir, std::string fileName)
    : files_(files), dataDir_(std::move(dataDir)), fileName_(std::move(fileName)) {
    // What a killed write left: ".config-YYYYMMDD.ini.<pid>.<n>.tmp". The folder is ours alone.
    const std::string prefix = "." + stemOf(fileName_) + "-";
    for (const std::string& name : files_.list(dataDir_ / Folder))
        if (name.compare(0, prefix.size(), prefix) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".tmp") == 0)
            files_.remove(dataDir_ / Folder / name);
}

std::filesystem::path SaveBackups::dailyPath(int day) const {
    // The zero padding keeps the eight digits that dayOf insists on: 20240131 becomes
    // "-20240131.ini".
    char name[32];
    std::snprintf(name, sizeof name, "-%08d.ini", day);
    return dataDir_ / Folder / (stemOf(fileName_) + name);
}

std::vector<SaveBackups::Daily> SaveBackups::dailies() const {
    std::vector<Daily> days;
    for (const std::string& name : files_.list(dataDir_ / Folder)) {
        const auto day = dayOf(name, stemOf(fileName_));
        if (!day) continue;
        const std::filesystem::path path = dataDir_ / Folder / name;
        const auto text = files_.read(path);
        days.push_back({text ? IniStore::writeNumberOf(*text) : 0, *day, path});
    }
    std::sort(days.begin(), days.end());
    return days;
}

std::vector<std::filesystem::path> SaveBackups::daily() const {
    std::vector<std::filesystem::path> out;
    for (Daily& d : dailies()) out.push_back(std::move(d.path));
    return out;
}

bool SaveBackups::keepDaily(const std::string& contents, int day) {
    if (lastDay_ == day) return true;
    const std::filesystem::path path = dailyPath(day);
    std::vector<Daily> all = dailies();
    // The day's copy is written again when one dated later was written after it.
    const bool behind = !all.empty() && all.back().day > day;
    if (!files_.stamp(path).exists || behind) {
        const std::filesystem::path folder = dataDir_ / Folder;
        if (!files_.stamp(folder).exists) {
            // The folder's own name must reach the disk before anything in it counts.
            if (!files_.makeFolder(folder) || !files_.syncFolder(dataDir_)) return false;
        }
        if (!writeFileAtomically(files_, path, contents, Durability::PowerSafe)) {
            std::fprintf(stderr, "save: cannot keep the day's backup %s: %s\n", path.string().c_str(),
                         files_.error().c_str());
            return false;
        }
        all = dailies();
        // Dated after the newest written: made while the clock was set ahead.
        const int newest = all.back().day;
        std::erase_if(all, [&](const Daily& d) { return d.day > newest && files_.remove(d.path); });
        for (std::size_t i = 0; i + Kept < all.size(); ++i) files_.remove(all[i].path);
    }
    lastDay_ = day;
    return true;
}

std::vector<SaveBackups::Candidate> SaveBackups::loadable() const {
    std::vector<Candidate> out;
    auto consider = [&](const std::filesystem::path& path, std::string label) {
        const FileStamp stamp = files_.stamp(path);
        if (!stamp.exists) return false;
        auto text = files_.read(path);
        if (!text || notWhole(*text, nullptr)) return false;
        const std::uint64_t number = IniStore::writeNumberOf(*text);
        out.push_back({path, std::move(label), stamp.mtimeSec * 1'000'000'000 + stamp.mtimeNsec, std::move(*text), number});
        return true;
    };
    // The durable copy follows the save within seconds, so it is the newest;
    // then the copies kept before a revival or a cloud load and the day's
    // backups, by when each was written: by the write number each carries,
    // whatever the clock said, then by the file's time.
    consider(dataDir_ / IniStore::goodCopyName(fileName_), "the copy made seconds before the game last stopped");
    const std::size_t kept = out.size();
    const std::string before = fileName_ + ".before-";
    for (const std::string& name : files_.list(dataDir_))
        if (name.compare(0, before.size(), before) == 0)
            consider(dataDir_ / name, "the copy kept before the last " + name.substr(before.size()));
    const std::vector<std::filesystem::path> days = daily();
    for (auto it = days.rbegin(); it != days.rend(); ++it) {  // at equal times, the later day first
        const std::string day = it->stem().string().substr(stemOf(fileName_).size() + 1);
        consider(*it, "the backup of " + day.substr(0, 4) + "-" + day.substr(4, 2) + "-" + day.substr(6, 2));
    }
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(kept), out.end(),
                     [](const Candidate& a, const Candidate& b) { return a.when > b.when; });
    // Copies from before there was a write number keep the order above,
    // after every copy that has one.
    std::stable_sort(out.begin(), out.end(),
                     [](const Candidate& a, const Candidate& b) { return a.writeNumber > b.writeNumber; });
    return out;
}

std::uint64_t SaveBackups::newestWriteNumber() const {
    std::uint64_t newest = 0;
    for (const Candidate& c : loadable()) newest = std::max(newest, c.writeNumber);
    return newest;
}

std::optional<SaveBackups::Trouble> SaveBackups::trouble() const {
    const std::filesystem::path save = dataDir_ / fileName_, good = dataDir_ / IniStore::goodCopyName(fileName_);
    const auto text = files_.read(save);
    if (!text && files_.stamp(save).exists) return Trouble{fileName_ + " cannot be read: " + files_.error(), true};
    const auto goodText = files_.read(good);
    const bool goodExists = goodText || files_.stamp(good).exists;
    const auto goodDamage = goodText ? notWhole(*goodText, nullptr) : std::optional<std::string>("cannot be read");
    std::optional<IniDocument> goodDoc;
    if (goodText && !goodDamage) goodDoc = IniDocument::parse(*goodText);
    // The start reads the save, or in place of one a power cut damaged or lost, its durable copy.
    const auto damage = text ? notWhole(*text, goodDoc ? &*goodDoc : nullptr) : std::optional<std::string>("is missing");
    if (!damage || goodDoc) return std::nullopt;
    return Trouble{fileName_ + " " + *damage + " and its durable copy " + (goodExists ? *goodDamage : "is missing")};
}

std::optional<std::string> SaveBackups::setAside() {
    const std::filesystem::path save = dataDir_ / fileName_, good = dataDir_ / IniStore::goodCopyName(fileName_);
    const auto goodText = files_.read(good);
    // A durable copy that is no whole save would be written over by the next one.
    const bool goodDamaged = goodText ? notWhole(*goodText, nullptr).has_value() : files_.stamp(good).exists;
    for (const auto& [path, damaged] : {std::pair{save, true}, std::pair{good, goodDamaged}})
        if (damaged && files_.stamp(path).exists && !keepAside(files_, path))
            return "cannot move " + path.string() + " aside: " + files_.error();
    return std::nullopt;
}

std::optional<std::string> SaveBackups::restore(const Candidate& copy) {
    const auto text = files_.read(copy.path);
    if (!text) return copy.path.string() + " cannot be read: " + files_.error();
    const std::filesystem::path save = dataDir_ / fileName_;
    // Kept aside under a name no other copy has, in case the player can mend it.
    if (auto why = setAside()) return why;
    if (!writeFileAtomically(files_, save, *text, Durability::PowerSafe))
        return "cannot write " + save.string() + ": " + files_.error();
    return std::nullopt;
}

}  // namespace ew
