#include "core/purchase_record.h"

namespace ew {

const std::vector<StoreProduct>& store_products::all() {
    static const std::vector<StoreProduct> products{{"gem_buy1", "Some Gems"}, {"gem_buy2", "Tons of Gems"}};
    return products;
}

std::map<std::string, double> preparePurchaseRecord(ProtectedStore& storage) {
    const std::string file(store_products::RecordFile);
    if (auto loaded = storage.load(file)) {
        bool complete = true;
        for (const StoreProduct& p : store_products::all()) complete = complete && loaded->count(p.id);
        if (complete) return *loaded;
    }
    std::map<std::string, double> fresh;
    for (const StoreProduct& p : store_products::all()) fresh[p.id] = 0;
    storage.save(file, fresh);
    return fresh;
}

}  // namespace ew
