#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ew {

enum class PlatformKind { Desktop, Android, Ios };
// "desktop", "android" or "ios"; nullopt for any other name.
std::optional<PlatformKind> platformKindFromName(const std::string& name);
const char* platformKindName(PlatformKind kind);

// A games service with a leaderboard.
class GamesService {
public:
    virtual ~GamesService() = default;
    virtual bool available() const = 0;
    virtual bool signedIn() const = 0;
    virtual void signIn() = 0;
    virtual void postScore(const std::string& leaderboard, double score) = 0;
    virtual void showLeaderboard(const std::string& leaderboard) = 0;
};

struct StoreProduct {
    std::string id, title;
};

// One answer of the store, delivered between frames.
struct StoreReply {
    int type = 2;  // 2: a purchase
    std::string product;
    int status = 0;  // 0: success
    std::string token;
};

// The phone store's in-app purchases.
class StoreService {
public:
    static constexpr int Available = 1, NotAvailable = -1, NotInitialised = -2;
    virtual ~StoreService() = default;
    virtual int status() const = 0;
    virtual void registerProducts(const std::vector<StoreProduct>& products) = 0;
    virtual void requestPurchase(const std::string& productId) = 0;
    virtual void consume(const std::string& token) = 0;
    // The purchases paid for and not yet consumed, as a phone store keeps them
    // for the app across runs: each as a successful reply with its token.
    virtual std::vector<StoreReply> unconsumed() const = 0;
    // The game's handler for replies; called from the frame's event phase.
    std::function<void(const StoreReply&)> onReply;
};

// One answer to a synchronise request.
struct CloudReply {
    int id = 0;               // above 0
    std::string description;  // the stored payload; empty when none
};

// Cloud string storage.
class CloudStorage {
public:
    virtual ~CloudStorage() = default;
    virtual void save(const std::string& label, const std::string& text) = 0;
    virtual void synchronise() = 0;
    std::function<void(const CloudReply&)> onReply;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void addBanner(const std::string& unit) = 0;
    virtual void moveBanner(double x, double y) = 0;
    virtual void removeBanner() = 0;
};

// A map of numbers kept in the platform's protected storage ("iap_data.dat").
class ProtectedStore {
public:
    virtual ~ProtectedStore() = default;
    // nullopt when absent or unreadable.
    virtual std::optional<std::map<std::string, double>> load(const std::string& name) = 0;
    virtual bool save(const std::string& name, const std::map<std::string, double>& values) = 0;
};

// Opening a web page and a simple one-text alert; present on every platform.
// A plain http or https address with nothing in it that a shell or a
// browser could read as more than one address.
bool isWebAddress(const std::string& url);

// Whether the browser that holds the save has agreed to keep it; only the
// web build has one.
class BrowserStorage {
public:
    enum class Keeping { Asking, Kept, MayBeCleared, NotSaving, SmallStore, Unknown };
    virtual ~BrowserStorage() = default;
    virtual Keeping keeping() const = 0;
};

class SystemUi {
public:
    virtual ~SystemUi() = default;
    virtual void openWebPage(const std::string& url) = 0;
    virtual void alert(const std::string& text) = 0;
    // False while the shell is still fetching art the screens draw (the
    // page's icons come in while the entry screen waits its second).
    virtual bool artLoaded() const { return true; }
};

}  // namespace ew
