#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace ew {

// The gem packs sold in the phone store: the product, its title given to the
// store, the gems it brings and the price label the game shows.
struct GemPack {
    std::string_view id, title;
    double gems;
    std::string_view priceLabel;
};

namespace store_products {
inline constexpr std::string_view RecordFile = "iap_data.dat";
const std::vector<GemPack>& packs();
// nullptr for a product the game does not sell.
const GemPack* pack(std::string_view id);
// The packs as the store is told of them.
const std::vector<StoreProduct>& all();
}  // namespace store_products

// The purchase record from the protected storage, made anew (and saved) when
// it is missing, unreadable or lacks a product.
std::map<std::string, double> preparePurchaseRecord(ProtectedStore& storage);

}  // namespace ew
