/*
 * Holds the one list of gem packs on sale and derives the rest from it: the lookup by id, the list
 * given to the store and the 1 or 0 kept per pack in the protected storage. The lists are built
 * once and stay unchanged, so a pointer from pack() remains good for the whole run.
 */
#include "core/purchase_record.h"

namespace ew {

const std::vector<GemPack>& store_products::packs() {
    static const std::vector<GemPack> packs{{"gem_buy1", "Some Gems", 10, "$0.99"},
                                            {"gem_buy2", "Tons of Gems", 50, "$3.99"}};
    return packs;
}

const GemPack* store_products::pack(std::string_view id) {
    for (const GemPack& p : packs())
        if (p.id == id) return &p;
    return nullptr;
}

const std::vector<StoreProduct>& store_products::all() {
    static const std::vector<StoreProduct> products = [] {
        std::vector<StoreProduct> out;
        for (const GemPack& p : packs()) out.push_back({std::string(p.id), std::string(p.title)});
        return out;
    }();
    return products;
}

std::map<std::string, double> preparePurchaseRecord(ProtectedStore& storage) {
    const std::string file(store_products::RecordFile);
    if (auto loaded = storage.load(file)) {
        // Only the products sold are kept; an entry is 1 or 0.
        std::map<std::string, double> record;
        for (const GemPack& p : store_products::packs())
            if (auto it = loaded->find(std::string(p.id)); it != loaded->end())
                record[it->first] = it->second == 1 ? 1 : 0;
        // A record that lacks one pack is dropped whole: with gem_buy1 stored as 1 and gem_buy2
        // absent the size is 1 against 2, and both start again at 0.
        if (record.size() == store_products::packs().size()) return record;
    }
    std::map<std::string, double> fresh;
    for (const GemPack& p : store_products::packs()) fresh[std::string(p.id)] = 0;
    storage.save(file, fresh);
    return fresh;
}

}  // namespace ew
