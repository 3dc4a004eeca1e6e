/*
 * Builds the services the game runs on and keeps them going from frame to frame. The constructor
 * chooses them by platform kind: a phone gets emulated ones, anything else a desktop shell and,
 * where a server can be reached, the online link. The unique_ptrs own the services, while
 * controls_ holds raw pointers to the emulated ones, so each replacement has to update both. After
 * that pumpEvents delivers waiting replies, and frameElapsed moves time on and gets the save to
 * disk in spaced batches. prepareDataDir stands apart and needs only a folder and a file system.
 */
#include "platform/platform.h"

#include <chrono>
#include <system_error>

#include "platform/desktop_services.h"
#include "platform/emulated_services.h"

namespace ew {

namespace {

// Sets keep only for a frame-driven clock. The constructor and frameElapsed tell the two kinds of
// run apart by that pointer.
std::unique_ptr<Calendar> makeCalendar(const PlatformOptions& options, ManualCalendar*& keep) {
    if (!options.clock) return std::make_unique<SystemCalendar>();
    auto manual = std::make_unique<ManualCalendar>(*options.clock);
    keep = manual.get();
    return manual;
}

std::unique_ptr<RecordingSoundOutput> makeRecording(RecordingSoundOutput*& keep) {
    auto out = std::make_unique<RecordingSoundOutput>();
    keep = out.get();
    return out;
}

std::unique_ptr<Notifications> makeNotifications(const PlatformOptions& options, FileSystem& files,
                                                 FileNotifications*& keep) {
    if (!options.persistNotifications) return std::make_unique<MemoryNotifications>();
    auto kept = std::make_unique<FileNotifications>(options.dataDir / "notifications.json", files);
    keep = kept.get();
    return kept;
}

// The frame-driven clock holds a reference to the counter, not a copy, so it must not outlive the
// Platform that counts. After 90 frames it reads 1.5.
IniStore::Clock makeSeconds(bool frameDriven, const std::uint64_t& frames) {
    // A clock that moves with frames keeps runs the same from one to the next.
    if (frameDriven) return [&frames] { return static_cast<double>(frames) / 60.0; };
    return [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
}

}  // namespace

// Members are made in the header's order, not this list's. calendar_ has to come before seconds_,
// because making it fills the clock_ pointer tested there, and soundOutput_ before the player that
// takes it by reference.
Platform::Platform(const PlatformOptions& options)
    : kind_(options.kind),
      dataDir_(options.dataDir),
      files_(options.files ? *options.files : systemFileSystem()),
      calendar_(makeCalendar(options, controls_.clock_)),
      random_(options.seed),
      seconds_(makeSeconds(controls_.clock_ != nullptr, frames_)),
      ini_(options.dataDir, files_, seconds_),
      backups_(files_, options.dataDir),
      notifications_(makeNotifications(options, files_, fileNotifications_)),
      soundFile_(options.dataDir, files_),
      soundOutput_(makeRecording(controls_.sounds_)),
      soundPlayer_(*soundOutput_, soundFile_) {
    // A save begun beside copies it did not write (a new game after an offer
    // of them) writes on from their numbers, so that its own stay the newest.
    ini_.writeNumbersAbove("config.ini", backups_.newestWriteNumber());
    // The raw pointer is taken before the move, which leaves the local unique_ptr empty. The same
    // steps repeat for each emulated service below.
    auto clipboard = std::make_unique<EmulatedClipboard>();
    controls_.clipboard_ = clipboard.get();
    clipboard_ = std::move(clipboard);
    auto playerFiles = std::make_unique<DataFolderFiles>(dataDir_, files_);
    controls_.playerFiles_ = playerFiles.get();
    playerFiles_ = std::move(playerFiles);
    // Off the phone the store, ads and protected store stay null, and so do games and cloud unless
    // openOnline makes them.
    if (!isPhone()) {
        ui_ = std::make_unique<DesktopSystemUi>();
        openOnline(options);
        return;
    }
    auto ui = std::make_unique<EmulatedSystemUi>();
    controls_.ui_ = ui.get();
    ui_ = std::move(ui);

    auto games = std::make_unique<EmulatedGames>();
    controls_.games_ = games.get();
    games_ = std::move(games);

    auto store = std::make_unique<EmulatedStore>(dataDir_, files_);
    controls_.store_ = store.get();
    // The list does not own its sources. No setter replaces the store or the phone's cloud, so
    // these pointers hold as long as the Platform does.
    eventSources_.push_back(store.get());
    store_ = std::move(store);

    auto cloud = std::make_unique<EmulatedCloud>(dataDir_, files_);
    controls_.cloud_ = cloud.get();
    eventSources_.push_back(cloud.get());
    cloud_ = std::move(cloud);

    auto ads = std::make_unique<EmulatedAds>();
    controls_.ads_ = ads.get();
    ads_ = std::move(ads);

    protected_ = std::make_unique<FileProtectedStore>(dataDir_, files_);
}

Platform::~Platform() = default;

void Platform::openOnline(const PlatformOptions& options) {
    online_ = OnlineLink::open({.server = options.server,
                                .dataDir = dataDir_,
                                .files = &files_,
                                .makeTransport = options.makeTransport,
                                .seconds = seconds_,
                                .calendar = calendar_.get(),
                                .random = &random_});
    // Without a link, cloud_ and games_ stay null and the game runs offline. With one, both
    // adapters keep a reference to it, so it is made first.
    if (!online_) return;
    cloud_ = std::make_unique<OnlineCloud>(*online_);
    games_ = std::make_unique<OnlineGames>(*online_);
}

void Platform::setSystemUi(std::unique_ptr<SystemUi> ui) {
    if (!ui) return;
    ui_ = std::move(ui);
    // The cast gives null for a shell that is not emulated, so controls_ never keeps a pointer to
    // the one just destroyed.
    controls_.ui_ = dynamic_cast<EmulatedSystemUi*>(ui_.get());
}

void Platform::setSoundOutput(std::unique_ptr<SoundOutput> output) {
    if (!output) return;
    // The player is switched over first, since the assignment below destroys the output it was
    // using.
    soundPlayer_.setOutput(*output);
    soundOutput_ = std::move(output);
    controls_.sounds_ = dynamic_cast<RecordingSoundOutput*>(soundOutput_.get());
}

void Platform::setClipboard(std::unique_ptr<Clipboard> clipboard) {
    if (!clipboard) return;
    clipboard_ = std::move(clipboard);
    controls_.clipboard_ = dynamic_cast<EmulatedClipboard*>(clipboard_.get());
}

void Platform::setPlayerFiles(std::unique_ptr<PlayerFiles> files) {
    if (!files) return;
    playerFiles_ = std::move(files);
    controls_.playerFiles_ = dynamic_cast<DataFolderFiles*>(playerFiles_.get());
}

void Platform::pumpEvents() {
    for (EventSource* source : eventSources_) source->pump();
    if (online_) online_->pump();
    // No null check is needed: the constructor makes both of these and their setters refuse null.
    clipboard_->pump();
    playerFiles_->pump();
}

void Platform::frameElapsed() {
    // Counted before seconds_() is read, so a frame-driven clock already includes this frame.
    ++frames_;
    if (controls_.clock_) controls_.clock_->advanceSeconds(1.0 / 60.0);
    const double now = seconds_();
    // The wait runs from the last batch that wrote something. A frame that found nothing due
    // leaves the mark alone, so the next frame looks again at once.
    if (lastFlushBatch_ && now - *lastFlushBatch_ < IniStore::kCheckpointSeconds) return;
    const bool saved = ini_.checkpointIfDue();
    if (saved) keepDailyBackup();
    const bool reminded = fileNotifications_ && fileNotifications_->flush();
    if (saved || reminded) lastFlushBatch_ = now;
}

void Platform::enteredBackground() {
    // Does not wait for the batch interval, and comes before the backup so that the durable copy
    // exists first.
    ini_.makeDurable();
    keepDailyBackup();
    if (fileNotifications_) fileNotifications_->flush();
    soundPlayer_.enteredBackground();
}

void Platform::keepDailyBackup() {
    const auto contents = ini_.contents("config.ini");
    if (!contents) return;
    const CalendarFields today = datetime::fields(calendar_->now());
    // The day becomes one number that grows with the date: year 2031, month 4, day 9 gives
    // 20310409.
    backups_.keepDaily(*contents, today.year * 10000 + today.month * 100 + today.day);
}

void Platform::enteredForeground() { soundPlayer_.enteredForeground(); }

std::optional<std::string> prepareDataDir(const std::filesystem::path& folder, FileSystem& files) {
    namespace fs = std::filesystem;
    if (folder.empty()) return "no data folder was given";
    const std::string shown = "the data folder \"" + folder.string() + "\"";
    // Each missing level, the outermost first.
    std::vector<fs::path> missing;
    for (fs::path p = folder; !p.empty() && !files.stamp(p).exists; p = p.parent_path()) {
        missing.push_back(p);
        // A root is its own parent, so without this stop a missing one would loop forever. A
        // relative path ends at the empty path instead.
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (!files.makeFolder(*it)) return "cannot create " + shown + ": " + files.error();
    // An existing plain file passes the loop above with nothing missing, and is caught here.
    if (!files.stamp(folder).folder) return shown + " is not a folder";

    const fs::path probe = folder / ".edgewright-write-probe";
    files.remove(probe);  // left by a run that was killed here
    const int handle = files.create(probe);
    if (handle < 0) return "cannot write in " + shown + ": " + files.error();
    const bool written = files.write(handle, "probe");
    // close comes first in the condition, so the handle is closed even when the write failed.
    if (!files.close(handle) || !written) {
        files.remove(probe);
        return "cannot write in " + shown + ": " + files.error();
    }
    if (!files.remove(probe)) return "cannot remove files in " + shown + ": " + files.error();

    // A saved file we cannot read would be taken for a new player's missing one.
    for (const std::string& name : files.list(folder)) {
        // The save itself is checked at start, which offers a backup in its place.
        if (name == "config.ini" || !files.stamp(folder / name).plain) continue;
        if (!files.read(folder / name)) return "cannot read \"" + name + "\" in " + shown + ": " + files.error();
    }
    return std::nullopt;
}

}  // namespace ew
