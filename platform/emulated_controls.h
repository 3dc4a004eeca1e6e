#pragma once

namespace ew {

class EmulatedGames;
class EmulatedStore;
class EmulatedCloud;
class EmulatedAds;
class EmulatedSystemUi;
class ManualCalendar;
class RecordingSoundOutput;
class EmulatedClipboard;
class DataFolderFiles;

// The hands on the emulated phone behind the game's services: answering the
// store, filling or holding the cloud, setting the frame-driven clock, and
// reading what the game asked of each. The Platform hands them to the
// session, the automation driver and the tests; the game, which holds only
// GameServices, never sees them. Each is null where there is nothing to
// control: the phone services on the desktop, the UI once the shell has
// replaced it, the recording once the sound goes to a device, the clock
// while it follows the machine's.
class EmulatedControls {
public:
    EmulatedGames* games() const { return games_; }
    EmulatedStore* store() const { return store_; }
    EmulatedCloud* cloud() const { return cloud_; }
    EmulatedAds* ads() const { return ads_; }
    EmulatedSystemUi* ui() const { return ui_; }
    // What the game played.
    RecordingSoundOutput* sounds() const { return sounds_; }
    // The clock that moves only with frames.
    ManualCalendar* clock() const { return clock_; }
    // The clipboard in memory, and the data folder's exports with the files
    // dropped in, until the shell gives the device's own.
    EmulatedClipboard* clipboard() const { return clipboard_; }
    DataFolderFiles* playerFiles() const { return playerFiles_; }

private:
    friend class Platform;
    EmulatedGames* games_ = nullptr;
    EmulatedStore* store_ = nullptr;
    EmulatedCloud* cloud_ = nullptr;
    EmulatedAds* ads_ = nullptr;
    EmulatedSystemUi* ui_ = nullptr;
    RecordingSoundOutput* sounds_ = nullptr;
    ManualCalendar* clock_ = nullptr;
    EmulatedClipboard* clipboard_ = nullptr;
    DataFolderFiles* playerFiles_ = nullptr;
};

}  // namespace ew
