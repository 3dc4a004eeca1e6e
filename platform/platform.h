#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/calendar.h"
#include "platform/emulated_controls.h"
#include "platform/file_system.h"
#include "platform/game_services.h"
#include "platform/ini_store.h"
#include "platform/http_transport.h"
#include "platform/notifications.h"
#include "platform/online_link.h"
#include "platform/random.h"
#include "platform/save_backups.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "platform/sound_settings_file.h"

namespace ew {

// Something that holds replies for the game and hands them over between frames.
class EventSource {
public:
    virtual ~EventSource() = default;
    virtual void pump() = 0;
};

struct PlatformOptions {
    PlatformKind kind = PlatformKind::Desktop;
    std::filesystem::path dataDir;
    std::optional<DateTime> clock;  // a clock that moves only with frames
    std::optional<std::uint64_t> seed;
    bool persistNotifications = true;  // false: kept in memory only
    FileSystem* files = nullptr;       // the machine's own when null
    // The online service's address; empty: the one kept in the data folder,
    // if any. Only the desktop and the page reach one, through the transport
    // made here (none: the game stays offline).
    std::string server;
    std::function<std::unique_ptr<HttpTransport>(const std::string& server)> makeTransport;
};

// Every service the game reaches, made once at start and handed to the game
// as GameServices. The emulated phone behind them is steered through
// controls(), which only the session, the automation driver and the tests
// reach.
class Platform final : public GameServices {
public:
    explicit Platform(const PlatformOptions& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    PlatformKind kind() const override { return kind_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    Calendar& calendar() override { return *calendar_; }
    Random& random() override { return random_; }
    IniStore& ini() override { return ini_; }
    Notifications& notifications() override { return *notifications_; }
    SystemUi& ui() override { return *ui_; }
    GamesService* games() override { return games_.get(); }
    StoreService* store() override { return store_.get(); }
    CloudStorage* cloud() override { return cloud_.get(); }
    AdService* ads() override { return ads_.get(); }
    ProtectedStore* protectedStore() override { return protected_.get(); }
    SoundService& sound() override { return soundPlayer_; }
    Clipboard& clipboard() override { return *clipboard_; }
    PlayerFiles& playerFiles() override { return *playerFiles_; }
    OnlineAccount* online() override { return online_.get(); }
    OnlineLink* onlineLink() { return online_.get(); }
    BrowserStorage* browserStorage() override { return browserStorage_.get(); }

    // The shell's alert and web page in place of the default ones; null is ignored.
    void setSystemUi(std::unique_ptr<SystemUi> ui);
    // The audio device in place of the recording; null is ignored.
    void setSoundOutput(std::unique_ptr<SoundOutput> output);
    // The device's clipboard and the page's downloads and pickers in place
    // of the emulated clipboard and the data folder's files; null is ignored.
    void setClipboard(std::unique_ptr<Clipboard> clipboard);
    void setPlayerFiles(std::unique_ptr<PlayerFiles> files);
    // The web page's storage of the save.
    void setBrowserStorage(std::unique_ptr<BrowserStorage> storage) { browserStorage_ = std::move(storage); }

    // The emulated phone services behind the ones above and the frame-driven
    // clock, for the automation driver and the tests.
    const EmulatedControls& controls() const { return controls_; }

    // Hands queued service replies to the game; the runtime calls it at the
    // start of every frame.
    void pumpEvents();
    // Called for every frame run: moves a frame-driven clock on by 1/60 s and,
    // at most every IniStore::kCheckpointSeconds, flushes in one batch what
    // has to reach the disk (the save's durable copy, the day's backup, the
    // reminders), so no frame pays for a flush more often than that.
    void frameElapsed();
    // The background signal, and quitting: the save file is made durable and
    // the sound stops.
    void enteredBackground();
    // The return from the background: the sound goes on.
    void enteredForeground();
    FileSystem& files() { return files_; }
    SaveBackups& backups() { return backups_; }

private:
    void openOnline(const PlatformOptions& options);
    // Today's backup of the save, once the day has none (after a durable copy).
    void keepDailyBackup();

    PlatformKind kind_;
    std::filesystem::path dataDir_;
    FileSystem& files_;
    std::uint64_t frames_ = 0;
    std::optional<double> lastFlushBatch_;
    // Filled while the services are made, so declared before them.
    EmulatedControls controls_;
    std::unique_ptr<Calendar> calendar_;
    Random random_;
    // Seconds that never go back; they move with frames under a frame-driven clock.
    IniStore::Clock seconds_;
    IniStore ini_;
    SaveBackups backups_;
    std::unique_ptr<Notifications> notifications_;
    FileNotifications* fileNotifications_ = nullptr;  // the one above, when kept in a file
    std::unique_ptr<SystemUi> ui_;
    std::unique_ptr<GamesService> games_;
    std::unique_ptr<StoreService> store_;
    std::unique_ptr<CloudStorage> cloud_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<ProtectedStore> protected_;
    std::unique_ptr<OnlineLink> online_;
    std::unique_ptr<BrowserStorage> browserStorage_;
    std::vector<EventSource*> eventSources_;
    SoundSettingsFile soundFile_;
    std::unique_ptr<SoundOutput> soundOutput_;
    SoundPlayer soundPlayer_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<PlayerFiles> playerFiles_;
};

// Creates the data folder when missing and checks that a file can be written
// and removed in it and that the files already there can be read. The error to
// show when not, nullopt when the folder is usable.
std::optional<std::string> prepareDataDir(const std::filesystem::path& folder,
                                          FileSystem& files = systemFileSystem());

}  // namespace ew
