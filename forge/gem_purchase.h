#pragma once
#include <string>

#include "core/game_object.h"
#include "core/purchase_record.h"

namespace ew {

struct StoreReply;
class StoreService;

// The store's side of the gem packs, for the whole run on phones: it takes
// every store reply whatever screen is shown, ends a purchase whose reply
// never comes, and at start-up finishes what a killed run left half done.
//
// The gems and the store's token of the purchase reach "config.ini" in one
// write, the record entry 1 reaches "iap_data.dat", and the save is made
// durable, before the purchase is consumed; a purchase the store still holds is credited only when its
// token is not the one written with the gems.
class GemPurchases final : public GameObject {
public:
    static constexpr int TimeoutTimer = 0;
    static constexpr double TimeoutSeconds = 120;
    explicit GemPurchases(Game& game);
    ~GemPurchases() override;

    void onCreate() override;
    void onStep() override;
    void onTimer(int slot) override;

    // A tap on a pack: the request, or the store's reason it cannot be made.
    void request(const GemPack& pack);
    const std::string& requested() const { return requested_; }

private:
    void reply(const StoreReply& r);
    void credit(const StoreReply& r, const GemPack& pack);
    void finishUnconsumed();
    void saveRecord();
    void end();

    StoreService* store_ = nullptr;
    std::string requested_;
    bool ending_ = false;
};

}  // namespace ew
