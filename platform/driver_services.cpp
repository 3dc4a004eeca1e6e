// The driver's commands on the emulated phone: answering the store, filling
// the cloud, and a look at what the game asked of the services, the sound
// and the notifications.
#include <limits>

#include "platform/atomic_file.h"
#include "platform/driver.h"
#include "platform/driver_reply.h"
#include "platform/emulated_services.h"

namespace ew {

namespace {

using nlohmann::json;
using driver::error;
using driver::number;
using driver::plain;
using driver::whole;

// The words of a text argument joined again.
std::string joined(const DriverVerb::Args& args) {
    // The words come back with one space between them, so "a" and "b" give "a b"; no words give an
    // empty text.
    std::string text;
    for (const std::string& word : args) text += (text.empty() ? "" : " ") + word;
    return text;
}

}  // namespace

// Answers the oldest waiting purchase. The status, not the verb, picks approve() or decline()
// below: without an argument it is 0 for "store approve" and 1 otherwise, and a given number
// replaces that default.
json Driver::storeAnswer(const Verb& verb, const Args& args) {
    EmulatedStore* store = platform_.controls().store();
    if (!store) return error("store: this platform has no store (use --platform android or ios)");
    const bool approve = verb.name == "store approve";
    int status = approve ? 0 : 1;
    if (args.size() == 1) {
        // The bounds are those of int, so the cast below cannot change the value.
        auto n = whole(args[0], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (!n) return error("store: not a status: " + args[0]);
        status = static_cast<int>(*n);
    }
    // Checked up front, though approve() and decline() also return false on an empty queue.
    if (store->pendingRequests().empty()) return error("store: no purchase is waiting for an answer");
    const bool answered = status == 0 ? store->approve() : store->decline(status);
    if (!answered) return error("store: no purchase is waiting for an answer");
    // The store's answer only queues a reply, which waits for pump() to hand it to the game's
    // handler; a frame is run before the driver reports back.
    runFrames(1);
    return frameReply();
}

json Driver::storeStatus(const Verb&, const Args& args) {
    EmulatedStore* store = platform_.controls().store();
    if (!store) return error("store: this platform has no store (use --platform android or ios)");
    auto n = number(args[0]);
    // The exact comparisons also turn away fractions such as 1.5, so the cast below loses nothing.
    if (!n || (*n != 1 && *n != -1 && *n != -2)) return error("store status: 1, -1 or -2");
    // No frame runs here, unlike after a purchase answer: the reply confirms the setting, not that
    // the game has noticed it.
    store->setStatus(static_cast<int>(*n));
    return {{"ok", true}};
}

// Four verbs share this handler. Putting, clearing and holding change the cloud and return at
// once; the remaining one, the release, also runs a frame.
json Driver::cloudCommand(const Verb& verb, const Args& args) {
    EmulatedCloud* cloud = platform_.controls().cloud();
    if (!cloud) return error("cloud: this platform has no cloud storage (use --platform android or ios)");
    if (verb.name == "cloud put") {
        cloud->putSaveData(joined(args));
    } else if (verb.name == "cloud clear") {
        // synchronise() replies with an empty text when it finds no save entry, so an empty save
        // and a missing one look alike in that reply.
        cloud->putSaveData("");
    } else if (verb.name == "cloud hold") {
        cloud->hold();
    } else {
        // While the cloud is held, pump() returns early and replies stay queued, the oldest being
        // dropped once MaxUnanswered is reached. The frame after the release gives the game a
        // chance to receive what is left.
        cloud->release();
        runFrames(1);
        return frameReply();
    }
    return {{"ok", true}};
}

json Driver::exportedReply(const Verb&, const Args&) {
    // Both keys start as null and stay in the reply, so a client can tell "nothing exported"
    // without testing for a missing key. A service that is absent and one that has been given
    // nothing read the same.
    json out = {{"ok", true}, {"file", nullptr}, {"clipboard", nullptr}};
    if (DataFolderFiles* files = platform_.controls().playerFiles(); files && files->lastGiven())
        out["file"] = {{"path", files->lastGiven()->where}, {"text", files->lastGiven()->text}};
    if (EmulatedClipboard* clipboard = platform_.controls().clipboard(); clipboard && clipboard->text())
        out["clipboard"] = *clipboard->text();
    return out;
}

json Driver::importCommand(const Verb& verb, const Args& args) {
    DataFolderFiles* files = platform_.controls().playerFiles();
    if (!files) return error("import: the shell's own files take what the player brings");
    const std::string text = joined(args);
    // For "import code" the joined words are the save itself; otherwise they name a file to read.
    // Joining lets a file name with a space, such as "my save.txt", arrive as two words.
    const bool heard = verb.name == "import code" ? files->bring(text) : files->bringFile(platform_.files(), text);
    // bringFile() gives one bool for an unreadable file and for a save nobody takes, which is why
    // its message names both causes.
    if (!heard) {
        return error(verb.name == "import code" ? "import: nothing takes a save here"
                                                : "import: " + text + " cannot be read, or nothing takes a save here");
    }
    runFrames(1);
    return frameReply();
}

json Driver::clipboardCommand(const Verb& verb, const Args& args) {
    EmulatedClipboard* clipboard = platform_.controls().clipboard();
    if (!clipboard) return error("clipboard: the shell's own clipboard is in use");
    // The three verbs that change the clipboard fall through to the plain ok at the end; any other
    // verb is the read, which returns the text (null when there is none) and whether the clipboard
    // is refusing.
    if (verb.name == "clipboard put") clipboard->set(joined(args));
    else if (verb.name == "clipboard refuse") clipboard->setRefusing(true);
    else if (verb.name == "clipboard allow") clipboard->setRefusing(false);
    else return {{"ok", true}, {"text", clipboard->text() ? json(*clipboard->text()) : json(nullptr)},
                 {"refusing", clipboard->refusing()}};
    return {{"ok", true}};
}

json Driver::servicesReply(const Verb&, const Args&) {
    // A section is added below for each service whose control pointer is set, so an absent service
    // has no key at all instead of a null one. Nothing here runs a frame.
    json out = {{"ok", true}, {"platform", platformKindName(platform_.kind())}};
    if (auto* g = platform_.controls().games()) {
        json scores = json::array();
        // plain() writes a score of 1200.0 as 1200; a fractional score keeps its fraction.
        for (const auto& [board, score] : g->postedScores()) scores.push_back({{"leaderboard", board}, {"score", plain(score)}});
        out["games"] = {{"signedIn", g->signedIn()}, {"signInRequests", g->signInRequests()},
                        {"scores", scores}, {"leaderboardsShown", g->leaderboardsShown()}};
    }
    // Pending lists products still waiting for an answer, while consumed lists the tokens the game
    // passed to consume(), including any that matched no owned purchase.
    if (auto* st = platform_.controls().store()) {
        json products = json::array();
        for (const auto& p : st->products()) products.push_back({{"id", p.id}, {"title", p.title}});
        out["store"] = {{"status", st->status()}, {"products", products},
                        {"pending", std::vector<std::string>(st->pendingRequests().begin(), st->pendingRequests().end())},
                        {"consumed", st->consumed()}};
    }
    // The entries are the cloud's whole map of labels to texts, not just the save.
    if (auto* c = platform_.controls().cloud())
        out["cloud"] = {{"synchroniseRequests", c->synchroniseRequests()}, {"entries", c->entries()}, {"held", c->held()}};
    // The unit stays that of the last banner added even after removeBanner(), which clears just
    // the shown flag; read the two values together.
    if (auto* a = platform_.controls().ads())
        out["ads"] = {{"bannerShown", a->bannerShown()}, {"unit", a->bannerUnit()}};
    if (auto* ui = platform_.controls().ui()) out["ui"] = {{"alerts", ui->alerts()}, {"pages", ui->openedPages()}};
    return out;
}

json Driver::soundsReply(const Verb&, const Args&) {
    RecordingSoundOutput* rec = platform_.controls().sounds();
    if (!rec) return error("sounds: the sound goes to an audio device, not to the driver");
    json list = json::array();
    // Volume and pitch go through plain(), so 1.0 is written as 1.
    for (const PlayedSound& p : rec->take())
        list.push_back({{"name", p.name}, {"volume", plain(p.volume)}, {"pitch", plain(p.pitch)}});
    return {{"ok", true}, {"sounds", list}, {"ambience", plain(rec->ambience())}, {"paused", rec->paused()}};
}

json Driver::settingsReply(const Verb&, const Args&) {
    // One helper shapes both halves of the reply, so stored and applied have the same keys and can
    // be compared directly.
    auto settingsJson = [](const SoundSettings& s) {
        return json{{"effects", s.effects}, {"ambience", s.ambience}, {"mute", s.mute}, {"largerText", s.largerText}};
    };
    // Stays null when the settings file cannot be read, which keeps a missing file apart from one
    // that holds default values. The applied half comes from the running sound instead, so the two
    // may differ.
    json stored = nullptr;
    if (auto text = readWholeFile(platform_.files(), platform_.dataDir() / SoundSettingsFile::FileName))
        stored = settingsJson(SoundSettingsFile::parse(*text));
    return {{"ok", true}, {"stored", stored}, {"applied", settingsJson(platform_.sound().settings())}};
}

json Driver::notificationsReply(const Verb&, const Args&) {
    json list = json::array();
    // Times are written in the same ISO form that the clock command replies with.
    for (const Notification& n : platform_.notifications().pending())
        list.push_back({{"tag", n.tag}, {"title", n.title}, {"text", n.text}, {"at", datetime::formatIso(n.at)}});
    return {{"ok", true}, {"notifications", list}};
}

}  // namespace ew
