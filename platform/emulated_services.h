#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/services.h"

namespace ew {

// The phone services as run on a desktop for --platform android / ios: in the
// same process, deterministic, answered by the automation driver or a test.

class EmulatedGames final : public GamesService {
public:
    bool available() const override { return available_; }
    bool signedIn() const override { return signedIn_; }
    void signIn() override;
    void postScore(const std::string& leaderboard, double score) override;
    void showLeaderboard(const std::string& leaderboard) override;

    void setAvailable(bool available) { available_ = available; }
    void signOut() { signedIn_ = false; }
    int signInRequests() const { return signInRequests_; }
    // (leaderboard, score) in the order posted.
    const std::vector<std::pair<std::string, double>>& postedScores() const { return scores_; }
    const std::vector<std::string>& leaderboardsShown() const { return shown_; }

private:
    bool available_ = true, signedIn_ = false;
    int signInRequests_ = 0;
    std::vector<std::pair<std::string, double>> scores_;
    std::vector<std::string> shown_;
};

// Purchases wait until answered with approve() or decline(); the answers are
// handed to onReply by pump() only. Replies pumped while no handler is set
// stay queued, so a paid purchase is never dropped. An approved purchase is
// owned until consumed; given a folder, what is owned is kept in "store.json"
// there and outlives the process, as the phone's store keeps it.
class EmulatedStore final : public StoreService, public EventSource {
public:
    static constexpr const char* FileName = "store.json";
    EmulatedStore() = default;
    explicit EmulatedStore(std::filesystem::path folder, FileSystem& files = systemFileSystem());
    int status() const override { return status_; }
    void registerProducts(const std::vector<StoreProduct>& products) override;
    void requestPurchase(const std::string& productId) override;
    void consume(const std::string& token) override;
    std::vector<StoreReply> unconsumed() const override { return owned_; }
    void pump() override;

    void setStatus(int status) { status_ = status; }
    const std::vector<StoreProduct>& products() const { return products_; }
    int registrations() const { return registrations_; }
    // Requests not yet answered, oldest first.
    const std::deque<std::string>& pendingRequests() const { return requests_; }
    // Answers the oldest pending request with status 0 and a fresh token;
    // false when none is pending.
    bool approve();
    // Answers the oldest pending request with a status other than 0 (1 when
    // given 0); false when none is pending.
    bool decline(int status = 1);
    // Queues any reply, asked for or not.
    void queueReply(const StoreReply& reply);
    std::size_t queuedReplies() const { return replies_.size(); }
    const std::vector<StoreReply>& delivered() const { return delivered_; }
    const std::vector<std::string>& consumed() const { return consumed_; }

private:
    void answer(int status);
    void load();
    void write() const;

    std::filesystem::path file_;
    FileSystem* files_ = &systemFileSystem();
    std::vector<StoreReply> owned_;
    int status_ = Available;
    int registrations_ = 0;
    int nextToken_ = 1;
    std::vector<StoreProduct> products_;
    std::deque<std::string> requests_;
    std::deque<StoreReply> replies_;
    std::vector<StoreReply> delivered_;
    std::vector<std::string> consumed_;
};

// Labelled texts kept in "cloud.json" of the data folder, so a cloud save
// outlives the process. Each synchronise queues a reply carrying the text
// saved under "Save Data" at that moment; pump() hands replies over unless
// they are held.
class EmulatedCloud final : public CloudStorage, public EventSource {
public:
    static constexpr const char* SaveLabel = "Save Data";
    static constexpr const char* FileName = "cloud.json";
    // Replies no one has taken yet, held or with no handler, are kept up to
    // this many, the newest.
    static constexpr std::size_t MaxUnanswered = 8;

    explicit EmulatedCloud(std::filesystem::path folder, FileSystem& files = systemFileSystem());
    void save(const std::string& label, const std::string& text) override;
    void synchronise() override;
    void pump() override;

    // Stores the text under "Save Data" as if another device had saved it.
    void putSaveData(const std::string& text) { save(SaveLabel, text); }
    std::optional<std::string> stored(const std::string& label) const;
    const std::map<std::string, std::string>& entries() const { return entries_; }
    // While held, pump() keeps the replies, as a slow network would.
    void hold() { held_ = true; }
    void release() { held_ = false; }
    bool held() const { return held_; }
    std::size_t queuedReplies() const { return replies_.size(); }
    int synchroniseRequests() const { return nextId_ - 1; }

private:
    void load();
    void write() const;

    std::filesystem::path file_;
    FileSystem& files_;
    std::map<std::string, std::string> entries_;
    std::deque<CloudReply> replies_;
    int nextId_ = 1;
    bool held_ = false;
};

class EmulatedAds final : public AdService {
public:
    void addBanner(const std::string& unit) override;
    void moveBanner(double x, double y) override;
    void removeBanner() override;

    bool bannerShown() const { return shown_; }
    const std::string& bannerUnit() const { return unit_; }
    double bannerX() const { return x_; }
    double bannerY() const { return y_; }
    int bannersAdded() const { return added_; }

private:
    bool shown_ = false;
    std::string unit_;
    double x_ = 0, y_ = 0;
    int added_ = 0;
};

class EmulatedSystemUi final : public SystemUi {
public:
    void openWebPage(const std::string& url) override { pages_.push_back(url); }
    void alert(const std::string& text) override { alerts_.push_back(text); }

    const std::vector<std::string>& alerts() const { return alerts_; }
    const std::vector<std::string>& openedPages() const { return pages_; }

private:
    std::vector<std::string> alerts_, pages_;
};

// One file per name in the data folder, holding a map of numbers and a check
// over it. The check only detects damage or a hand edit: it is not a secret
// and there is no key, so it protects nothing against a deliberate forger.
class FileProtectedStore final : public ProtectedStore {
public:
    explicit FileProtectedStore(std::filesystem::path folder, FileSystem& files = systemFileSystem())
        : folder_(std::move(folder)), files_(files) {}
    // name must be a plain file name; nullopt for any other.
    std::optional<std::map<std::string, double>> load(const std::string& name) override;
    // false for a name that is not a plain file name, a value that is not
    // finite, or a failed write.
    bool save(const std::string& name, const std::map<std::string, double>& values) override;

private:
    std::filesystem::path folder_;
    FileSystem& files_;
};

}  // namespace ew
