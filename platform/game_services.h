#pragma once
#include "platform/calendar.h"
#include "platform/ini_store.h"
#include "platform/notifications.h"
#include "platform/online_account.h"
#include "platform/random.h"
#include "platform/save_exchange.h"
#include "platform/services.h"
#include "platform/sound.h"

namespace ew {

// The services the game sees: what it may ask of the device, and nothing of
// how they are made or emulated. Phone-only services are null where the
// platform has none (the desktop). The Platform implements it; the emulated
// controls behind it are reached only by those who hold the Platform itself
// (the automation driver and the tests).
class GameServices {
public:
    virtual PlatformKind kind() const = 0;
    bool isPhone() const { return kind() != PlatformKind::Desktop; }

    virtual Calendar& calendar() = 0;
    virtual Random& random() = 0;
    virtual IniStore& ini() = 0;
    virtual Notifications& notifications() = 0;
    virtual SystemUi& ui() = 0;
    virtual GamesService* games() = 0;
    virtual StoreService* store() = 0;
    virtual CloudStorage* cloud() = 0;
    virtual AdService* ads() = 0;
    virtual ProtectedStore* protectedStore() = 0;
    virtual SoundService& sound() = 0;
    virtual Clipboard& clipboard() = 0;
    // Files the player takes out (an exported save) and brings in.
    virtual PlayerFiles& playerFiles() = 0;
    // The link to the online service where a server is configured; null elsewhere.
    virtual OnlineAccount* online() = 0;
    virtual BrowserStorage* browserStorage() = 0;

protected:
    ~GameServices() = default;
};

}  // namespace ew
