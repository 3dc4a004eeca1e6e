#include "platform/emulated_services.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/atomic_file.h"

namespace ew {

using nlohmann::json;

namespace {

// Hands each queued reply to the handler read at that moment. The batch is
// taken out first, so replies queued by a handler wait for the next pump, and
// what is left when no handler is set stays queued, in order.
template <typename Reply, typename Log>
void deliver(std::deque<Reply>& queue, const std::function<void(const Reply&)>& onReply,
             Log&& log) {
    if (!onReply || queue.empty()) return;  // nothing copied while no one listens
    std::deque<Reply> batch;
    batch.swap(queue);
    while (!batch.empty()) {
        if (!onReply) {
            queue.insert(queue.begin(), batch.begin(), batch.end());
            return;
        }
        const Reply reply = std::move(batch.front());
        batch.pop_front();
        log(reply);
        const auto handler = onReply;  // the handler may replace itself
        handler(reply);
    }
}

std::string dumpText(const json& doc) { return doc.dump(1, ' ', false, json::error_handler_t::replace); }

}  // namespace

// ---- games

void EmulatedGames::signIn() {
    ++signInRequests_;
    if (available_) signedIn_ = true;
}

void EmulatedGames::postScore(const std::string& leaderboard, double score) {
    scores_.emplace_back(leaderboard, score);
}

void EmulatedGames::showLeaderboard(const std::string& leaderboard) { shown_.push_back(leaderboard); }

// ---- store

EmulatedStore::EmulatedStore(std::filesystem::path folder, FileSystem& files)
    : file_(std::move(folder) / FileName), files_(&files) {
    removeStaleTemporaries(*files_, file_);
    load();
}

void EmulatedStore::registerProducts(const std::vector<StoreProduct>& products) {
    products_ = products;
    ++registrations_;
}

void EmulatedStore::requestPurchase(const std::string& productId) { requests_.push_back(productId); }

void EmulatedStore::consume(const std::string& token) {
    consumed_.push_back(token);
    const auto owned = std::find_if(owned_.begin(), owned_.end(), [&](const StoreReply& r) { return r.token == token; });
    if (owned == owned_.end()) return;
    owned_.erase(owned);
    write();
}

void EmulatedStore::answer(int status) {
    StoreReply reply;
    reply.type = 2;
    reply.product = requests_.front();
    reply.status = status;
    reply.token = "emulated-token-" + std::to_string(nextToken_++);
    requests_.pop_front();
    if (status == 0) owned_.push_back(reply);
    write();
    replies_.push_back(std::move(reply));
}

// A damaged file reads as nothing owned; the next token still never repeats
// one given before, since it is kept in the same file.
void EmulatedStore::load() {
    const std::optional<std::string> contents = readWholeFile(*files_, file_);
    if (!contents) return;
    const json doc = json::parse(*contents, nullptr, false);
    if (!doc.is_object()) return;
    if (doc.contains("nextToken") && doc["nextToken"].is_number_integer())
        nextToken_ = std::max(1, doc["nextToken"].get<int>());
    if (!doc.contains("owned") || !doc["owned"].is_array()) return;
    for (const json& p : doc["owned"])
        if (p.is_object() && p.contains("product") && p["product"].is_string() && p.contains("token") &&
            p["token"].is_string())
            owned_.push_back({2, p["product"].get<std::string>(), 0, p["token"].get<std::string>()});
}

void EmulatedStore::write() const {
    if (file_.empty()) return;
    json owned = json::array();
    for (const StoreReply& r : owned_) owned.push_back({{"product", r.product}, {"token", r.token}});
    if (!writeFileAtomically(*files_, file_, dumpText(json{{"nextToken", nextToken_}, {"owned", owned}}),
                             Durability::PowerSafe))
        std::fprintf(stderr, "store: cannot write %s: %s\n", file_.c_str(), files_->error().c_str());
}

bool EmulatedStore::approve() {
    if (requests_.empty()) return false;
    answer(0);
    return true;
}

bool EmulatedStore::decline(int status) {
    if (requests_.empty()) return false;
    answer(status == 0 ? 1 : status);
    return true;
}

void EmulatedStore::queueReply(const StoreReply& reply) { replies_.push_back(reply); }

void EmulatedStore::pump() {
    deliver(replies_, onReply, [this](const StoreReply& r) { delivered_.push_back(r); });
}

// ---- cloud

EmulatedCloud::EmulatedCloud(std::filesystem::path folder, FileSystem& files)
    : file_(std::move(folder) / FileName), files_(files) {
    removeStaleTemporaries(files_, file_);
    load();
}

void EmulatedCloud::save(const std::string& label, const std::string& text) {
    entries_[label] = text;
    write();
}

void EmulatedCloud::synchronise() {
    const auto saved = entries_.find(SaveLabel);
    // Each reply carries the whole text as it now stands, so the oldest of
    // those no one has taken is the one to let go.
    while (replies_.size() >= MaxUnanswered) replies_.pop_front();
    replies_.push_back(CloudReply{nextId_++, saved == entries_.end() ? "" : saved->second});
}

void EmulatedCloud::pump() {
    if (held_) return;
    deliver(replies_, onReply, [](const CloudReply&) {});
}

std::optional<std::string> EmulatedCloud::stored(const std::string& label) const {
    const auto it = entries_.find(label);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

// A damaged file reads as an empty cloud, as a fresh account would.
void EmulatedCloud::load() {
    const std::optional<std::string> contents = readWholeFile(files_, file_);
    if (!contents) return;
    const json doc = json::parse(*contents, nullptr, false);
    if (!doc.is_object()) return;
    for (const auto& [label, text] : doc.items())
        if (text.is_string()) entries_[label] = text.get<std::string>();
}

void EmulatedCloud::write() const {
    if (!writeFileAtomically(files_, file_, dumpText(json(entries_)), Durability::PowerSafe))
        std::fprintf(stderr, "cloud: cannot write %s: %s\n", file_.c_str(), files_.error().c_str());
}

// ---- ads

void EmulatedAds::addBanner(const std::string& unit) {
    shown_ = true;
    unit_ = unit;
    ++added_;
}

void EmulatedAds::moveBanner(double x, double y) {
    x_ = x;
    y_ = y;
}

void EmulatedAds::removeBanner() { shown_ = false; }

// ---- protected store

namespace {

// FNV-1a, 64 bits: enough to see a changed byte, not meant to resist anyone.
std::string checkOf(const std::string& text) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, h);
    return hex;
}

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

constexpr const char* CheckPrefix = "check ";

}  // namespace

// The file: "check <16 hex digits>\n" and then the map as JSON, the check
// being taken over the JSON text exactly as stored.
std::optional<std::map<std::string, double>> FileProtectedStore::load(const std::string& name) {
    if (!isPlainFileName(name)) return std::nullopt;
    removeStaleTemporaries(files_, folder_ / name);
    const std::optional<std::string> contents = readWholeFile(files_, folder_ / name);
    if (!contents) return std::nullopt;
    const std::string prefix = CheckPrefix;
    const std::size_t newline = contents->find('\n');
    if (newline != prefix.size() + 16 || contents->compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string body = contents->substr(newline + 1);
    if (contents->compare(prefix.size(), 16, checkOf(body)) != 0) return std::nullopt;
    const json doc = json::parse(body, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    std::map<std::string, double> values;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_number()) return std::nullopt;
        values[key] = value.get<double>();
    }
    return values;
}

bool FileProtectedStore::save(const std::string& name, const std::map<std::string, double>& values) {
    if (!isPlainFileName(name)) return false;
    for (const auto& [key, value] : values)
        if (!std::isfinite(value)) return false;
    const std::string body = dumpText(json(values));
    return writeFileAtomically(files_, folder_ / name, CheckPrefix + checkOf(body) + "\n" + body,
                               Durability::PowerSafe);
}

}  // namespace ew
