// The driver's commands on the game itself: frames, the clock, touches, and
// what the game shows and holds.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "platform/atomic_file.h"
#include "platform/driver.h"
#include "platform/driver_reply.h"
#include "platform/float_text.h"

namespace ew {

namespace {

using nlohmann::json;
using driver::error;
using driver::number;
using driver::plain;
using driver::whole;

// Coordinates further out than this are no place on any screen.
constexpr double FarthestPoint = 1e6;
// An hour of play in one command; more would keep a client waiting for minutes.
constexpr double MostFrames = 3600.0 * Runtime::FramesPerSecond;
// Bounds the index in "NAME I" so that its cast to std::size_t is exact; whether such an object
// exists is left to the lookup.
constexpr std::size_t MostObjectIndex = 1'000'000;

// True when path, followed through ".." and links, lies in folder.
bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // The error-code overloads are used so that a path the file system cannot resolve gives an
    // answer here instead of an exception.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, ec);
    if (ec || base.empty()) return false;
    // Made absolute first, because weakly_canonical() leaves a relative path relative when its
    // first part does not exist, and it would then never match an absolute base.
    const std::filesystem::path target = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    if (ec) return true;  // what cannot be placed is not written
    // Compared part by part, not as text: with the folder /a/data, the path /a/database/x.png
    // differs at "database" and is outside, while /a/data/x.png matches all the way. The folder
    // itself counts as inside.
    auto t = target.begin();
    for (const auto& part : base) {
        if (part.empty()) continue;  // a trailing separator
        if (t == target.end() || *t != part) return false;
        ++t;
    }
    return true;
}

// Why a screenshot may not be written at path (through path.part renamed
// over it): only where nothing is, or a plain file, never in the game's data
// folder (whose files the game owns while it runs), and never a name the
// operating system would cut short at a NUL.
std::optional<std::string> screenshotRefusal(const std::string& path, const std::filesystem::path& dataDir) {
    if (path.find('\0') != std::string::npos) return "a file name holding a NUL";
    if (inside(path, dataDir)) return path + " is in the game's data folder";
    for (const std::string& name : {path, path + ".part"}) {
        struct stat info {};
        // lstat() looks at a link itself, so a link is refused as not a plain file, even one
        // pointing nowhere, which stat() would report as ENOENT.
        if (::lstat(name.c_str(), &info) != 0) {
            // ENOENT also covers a missing parent folder; that passes here and is left for the
            // renderer to meet. Any other error refuses, since what stands at the name is unknown.
            if (errno == ENOENT) continue;
            return name + ": " + std::strerror(errno);
        }
        if (S_ISDIR(info.st_mode)) return name + " is a folder";
        if (!S_ISREG(info.st_mode)) return name + " is not a plain file";
    }
    return std::nullopt;
}

}  // namespace

// Serves "frames" and the verb counted in seconds; the verb's name doubles as the unit in the
// messages.
json Driver::runFor(const Verb& verb, const Args& args) {
    const std::string& unit = verb.name;
    auto n = number(args[0]);
    if (!n || *n < 0) return error(unit + ": not a number of " + unit + ": " + args[0]);
    const bool frames = unit == "frames";
    if (frames && *n != std::floor(*n)) return error("frames: not a whole number: " + args[0]);
    // Seconds become the nearest whole number of frames, while a fractional frame count has
    // already been refused.
    const double count = frames ? *n : std::round(*n * Runtime::FramesPerSecond);
    // Must come before the cast below, which is undefined for a count beyond long long. It also
    // catches a product that overflows to infinity, as 1e308 seconds may.
    if (count > MostFrames) return error(unit + ": more than an hour of play at once: " + args[0]);
    runFrames(static_cast<long long>(count));
    return frameReply();
}

json Driver::setClock(const Verb&, const Args& args) {
    // The text is read before the calendar is looked for, so a malformed moment is reported as
    // such even when the clock cannot be set.
    auto t = datetime::parseIso(args[0]);
    if (!t) return error("clock: not a moment like 2026-03-10T14:30:00Z: " + args[0]);
    ManualCalendar* cal = platform_.controls().clock();
    if (!cal) return error("clock: the calendar follows the real clock; start with --clock to set it");
    // Moves the calendar without running a frame; the game meets the new time when frames next
    // run.
    cal->set(*t);
    return {{"ok", true}, {"clock", datetime::formatIso(*t)}};
}

json Driver::screenReply(const Verb&, const Args&) { return {{"ok", true}, {"screen", rt_.screen()}}; }

json Driver::objectsReply(const Verb&, const Args&) {
    json list = json::array();
    for (const Object* o : rt_.objects())
        list.push_back({{"name", o->kind()}, {"x", plain(o->x)}, {"y", plain(o->y)}, {"w", plain(o->w)}, {"h", plain(o->h)},
                        {"active", o->Active}, {"frame", o->pictureFrame()}});
    return {{"ok", true}, {"objects", list}};
}

// Two numbers are a point; otherwise the first word is an object's name and the second, if given,
// its index. On failure the result is nullopt and why holds the reason, to which the caller adds
// its own prefix.
std::optional<std::pair<double, double>> Driver::target(const Args& args, std::string& why) const {
    if (args.size() == 2 && number(args[0]) && number(args[1])) {
        const double x = *number(args[0]), y = *number(args[1]);
        if (std::abs(x) > FarthestPoint || std::abs(y) > FarthestPoint) {
            why = "a point far off the screen: " + args[0] + " " + args[1];
            return std::nullopt;
        }
        return std::pair{x, y};
    }
    // A leading number that did not make a full point is refused here and not looked up as a name,
    // so "12" and "12 Ball" both get the usage message.
    if (args.empty() || args.size() > 2 || number(args[0])) {
        why = "needs X Y or NAME [I]";
        return std::nullopt;
    }
    // Indices count from 0, so a bare name and the same name followed by 0 mean the same object.
    std::size_t index = 0;
    if (args.size() == 2) {
        auto i = whole(args[1], 0, MostObjectIndex);
        if (!i) {
            why = "not an object index: " + args[1];
            return std::nullopt;
        }
        index = static_cast<std::size_t>(*i);
    }
    const Object* o = rt_.find(args[0], index);
    if (!o) {
        why = "no object " + args[0] + (args.size() == 2 ? " #" + args[1] : "") + " on screen " + rt_.screen();
        return std::nullopt;
    }
    // The position is copied out, so callers hold no pointer to an object that a later frame might
    // remove.
    return std::pair{o->x, o->y};
}

// Press, move and release each send one event and run one frame; the remaining verb sends a press
// and a release and runs two.
json Driver::touch(const Verb& verb, const Args& args) {
    std::string why;
    auto at = target(args, why);
    if (!at) return error(verb.name + ": " + why);
    auto [x, y] = *at;
    if (verb.name == "press") rt_.touchPress(x, y);
    else if (verb.name == "move") rt_.touchMove(x, y);
    else if (verb.name == "release") rt_.touchRelease(x, y);
    else {
        // The frame in between keeps press and release out of the same frame. The point was worked
        // out once, so the release lands where the press did even if the object has moved.
        rt_.touchPress(x, y);
        runFrames(1);
        rt_.touchRelease(x, y);
    }
    runFrames(1);
    return frameReply();
}

// Every event of one frame, given as "press X Y, move X Y, release X Y";
// nothing is queued unless every event reads.
json Driver::touches(const Verb&, const Args& args) {
    // Starts with one open event, and each comma opens another, with or without a space after it:
    // "press 1 2,release 1 2" gives two events of three words. A trailing comma leaves an empty
    // event, which is refused below.
    std::vector<Args> events(1);
    for (const std::string& word : args) {
        std::size_t from = 0;
        for (std::size_t comma; (comma = word.find(',', from)) != std::string::npos; from = comma + 1) {
            if (comma > from) events.back().push_back(word.substr(from, comma - from));
            events.emplace_back();
        }
        // What follows the last comma, or the whole word when it has none, belongs to the event
        // now open.
        if (from < word.size()) events.back().push_back(word.substr(from));
    }
    std::vector<std::pair<std::string, std::pair<double, double>>> queue;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Args& e = events[i];
        const std::string where = "touches: event " + std::to_string(i + 1);
        if (e.empty() || (e[0] != "press" && e[0] != "move" && e[0] != "release"))
            return error(where + " is not press, move or release");
        std::string why;
        // Events accept the same "X Y" or "NAME [I]" as single touches. All places are worked out
        // before anything is sent, so they share one state of the screen.
        auto at = target(Args(e.begin() + 1, e.end()), why);
        if (!at) return error(where + " (" + e[0] + ") " + why);
        queue.emplace_back(e[0], *at);
    }
    // Sent in the order written, with no frame between them.
    for (const auto& [kind, at] : queue) {
        if (kind == "press") rt_.touchPress(at.first, at.second);
        else if (kind == "move") rt_.touchMove(at.first, at.second);
        else rt_.touchRelease(at.first, at.second);
    }
    runFrames(1);
    return frameReply();
}

json Driver::fieldReply(const Verb&, const Args& args) {
    // Calling an empty std::function would throw, so a driver without this hook answers as if the
    // field did not exist.
    auto v = hooks_.field ? hooks_.field(args[0]) : std::nullopt;
    if (!v) return error("get: no GameState field named " + args[0]);
    // plain() changes just a top-level float; numbers inside an array or object go out as the hook
    // gave them.
    return {{"ok", true}, {"value", plain(*v)}};
}

json Driver::iniReply(const Verb&, const Args& args) {
    // Read anew from the file on each call, so the reply shows what has been written, not what the
    // game holds in memory. A missing file, section or key gives a null value with ok still true.
    auto text = readWholeFile(platform_.files(), platform_.dataDir() / "config.ini");
    if (!text) return {{"ok", true}, {"value", nullptr}};
    IniDocument doc = IniDocument::parse(*text);
    const IniDocument::Entry* e = doc.find(args[0], args[1]);
    if (!e) return {{"ok", true}, {"value", nullptr}};
    return {{"ok", true}, {"value", e->value}};
}

json Driver::textsReply(const Verb&, const Args&) { return {{"ok", true}, {"texts", rt_.drawList().texts()}}; }

json Driver::background(const Verb& verb, const Args&) {
    // Any verb other than "pause" brings the game back to the foreground; both run a frame before
    // replying.
    if (verb.name == "pause") rt_.enterBackground();
    else rt_.enterForeground();
    runFrames(1);
    return frameReply();
}

json Driver::screenshot(const Verb&, const Args& args) {
    // Checked before the renderer is, so an unfit path gets its own reason even in a build that
    // cannot draw.
    if (auto refusal = screenshotRefusal(args[0], platform_.dataDir())) return error("screenshot: " + *refusal);
    if (!hooks_.screenshot) return error("screenshot: this build has no renderer");
    std::string why;
    // Draws the current draw list without running a frame, so taking a picture does not advance
    // the game.
    if (!hooks_.screenshot(rt_.drawList(), args[0], why)) return error("screenshot: " + why);
    return {{"ok", true}, {"file", args[0]}};
}

}  // namespace ew
