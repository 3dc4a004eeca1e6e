#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace ew {

namespace store_products {
inline constexpr std::string_view RecordFile = "iap_data.dat";
// The gem packs sold in the phone store.
const std::vector<StoreProduct>& all();
}  // namespace store_products

// The purchase record from the protected storage, made anew (and saved) when
// it is missing, unreadable or lacks a product.
std::map<std::string, double> preparePurchaseRecord(ProtectedStore& storage);

}  // namespace ew
