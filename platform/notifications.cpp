#include "platform/notifications.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <nlohmann/json.hpp>

#include "platform/atomic_file.h"

namespace ew {

// cancel() is virtual, so with the file-backed kind each match rewrites the file: three
// notifications of the tag cause three writes.
void Notifications::cancelTag(const std::string& tag) {
    for (const Notification& n : pending())
        if (n.tag == tag) cancel(n.handle);
}

int MemoryNotifications::schedule(DateTime at, const std::string& title, const std::string& text,
                                  const std::string& tag) {
    const int handle = nextHandle_++;
    pending_.push_back(Notification{handle, tag, title, text, at});
    return handle;
}

void MemoryNotifications::cancel(int handle) {
    std::erase_if(pending_, [handle](const Notification& n) { return n.handle == handle; });
}

FileNotifications::FileNotifications(std::filesystem::path file, FileSystem& files)
    : file_(std::move(file)), files_(files) {
    removeStaleTemporaries(files_, file_);
    load();
    written_ = pending_;
}

FileNotifications::~FileNotifications() { flush(); }

int FileNotifications::schedule(DateTime at, const std::string& title, const std::string& text,
                                const std::string& tag) {
    const int handle = MemoryNotifications::schedule(at, title, text, tag);
    const bool newTag =
        std::none_of(written_.begin(), written_.end(), [&](const Notification& n) { return n.tag == tag; });
    if (newTag) save();
    else dirty_ = differsFromFile();
    return handle;
}

void FileNotifications::cancel(int handle) {
    const std::size_t before = pending_.size();
    MemoryNotifications::cancel(handle);
    if (pending_.size() != before) dirty_ = differsFromFile();
}

bool FileNotifications::flush() { return dirty_ && save(); }

// Handles are the run's own: a reminder cancelled and scheduled again at the
// same moment is the same reminder to the phone.
bool FileNotifications::differsFromFile() const {
    if (pending_.size() != written_.size()) return true;
    auto byTagAndTime = [](std::vector<Notification> list) {
        std::sort(list.begin(), list.end(),
                  [](const Notification& a, const Notification& b) { return std::tie(a.tag, a.at) < std::tie(b.tag, b.at); });
        return list;
    };
    const std::vector<Notification> now = byTagAndTime(pending_), was = byTagAndTime(written_);
    const DateTime aMinute = datetime::addMinutes(0, 1);
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i].tag != was[i].tag || now[i].title != was[i].title || now[i].text != was[i].text) return true;
        if (std::abs(now[i].at - was[i].at) >= aMinute) return true;
    }
    return false;
}

namespace {

using nlohmann::json;

bool isHandle(const json& v) {
    // INT_MAX itself is refused because load() adds one to a handle, which would overflow an int.
    return v.is_number_integer() && v.get<long long>() > 0 && v.get<long long>() < INT_MAX;
}

std::optional<Notification> readEntry(const json& e) {
    if (!e.is_object()) return std::nullopt;
    const auto handle = e.find("handle"), tag = e.find("tag"), title = e.find("title"),
               text = e.find("text"), at = e.find("at");
    // Each field is tested for presence before its iterator is used, and for its type before
    // get(), which would throw on a wrong one.
    if (handle == e.end() || !isHandle(*handle) || tag == e.end() || !tag->is_string() ||
        title == e.end() || !title->is_string() || text == e.end() || !text->is_string() ||
        at == e.end() || !at->is_number() || !std::isfinite(at->get<double>()))
        return std::nullopt;
    return Notification{static_cast<int>(handle->get<long long>()), tag->get<std::string>(),
                        title->get<std::string>(), text->get<std::string>(), at->get<double>()};
}

}  // namespace

// A file that cannot be read counts as holding nothing, and a damaged entry
// is dropped alone: a lost reminder is better than a start that fails.
void FileNotifications::load() {
    const std::optional<std::string> contents = readWholeFile(files_, file_);
    if (!contents) return;
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so ends the load at the next test.
    const json doc = json::parse(*contents, nullptr, false);
    if (!doc.is_object()) return;
    const auto next = doc.find("next"), list = doc.find("pending");
    if (next == doc.end() || !isHandle(*next) || list == doc.end() || !list->is_array()) return;
    std::vector<Notification> loaded;
    int nextHandle = static_cast<int>(next->get<long long>());
    for (const json& e : *list) {
        std::optional<Notification> n = readEntry(e);
        if (!n) continue;
        // Keeps new handles clear of the loaded ones even when "next" is too low: with next 3 and
        // an entry of handle 7, the next one given is 8.
        nextHandle = std::max(nextHandle, n->handle + 1);
        loaded.push_back(std::move(*n));
    }
    // The members change only here, so each early return above leaves an empty list and handles
    // that start at 1.
    pending_ = std::move(loaded);
    nextHandle_ = nextHandle;
}

bool FileNotifications::save() {
    json list = json::array();
    for (const Notification& n : pending_)
        list.push_back(
            {{"handle", n.handle}, {"tag", n.tag}, {"title", n.title}, {"text", n.text}, {"at", n.at}});
    const json doc = {{"next", nextHandle_}, {"pending", std::move(list)}};
    // Texts that are not valid UTF-8 are written with replacement marks rather
    // than throwing out of the game's schedule call.
    const std::string contents = doc.dump(1, ' ', false, json::error_handler_t::replace);
    if (!writeFileAtomically(files_, file_, contents, Durability::PowerSafe)) {
        std::fprintf(stderr, "notifications: cannot write %s: %s\n", file_.c_str(), files_.error().c_str());
        dirty_ = true;  // tried again at the next flush
        return false;
    }
    written_ = pending_;
    dirty_ = false;
    return true;
}

}  // namespace ew
