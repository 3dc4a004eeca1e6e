/*
 * Plays the game from text commands, one line in and one line of JSON out for each. run reads a
 * line, command splits it into words and turns exceptions into error replies, and dispatch picks
 * the action, handing verbs it does not know to serviceCommand. The driver advances the game only
 * inside commands that run frames, so a reply shows the state those frames led to. answerRecovery
 * is a separate loop over the same line format with three verbs of its own, for a saved game that
 * has a problem.
 */
#include "platform/driver.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <sstream>
#include <sys/stat.h>

#include "platform/atomic_file.h"
#include "platform/emulated_services.h"
#include "platform/float_text.h"
#include "platform/frame_step.h"

namespace ew {

namespace {

using nlohmann::json;

json error(const std::string& message) { return {{"ok", false}, {"error", message}}; }

// Whole numbers go out as 100, not 100.0.
json plain(double v) {
    // Below 2^53 a double holds each whole number exactly and the cast to long long is in range.
    // Fractions, larger values, NaN and infinity stay doubles; the JSON library writes the last
    // two as null.
    if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 9007199254740992.0)
        return static_cast<long long>(v);
    return v;
}

// Only floating-point values are reduced; integers, strings, booleans and null pass through as
// they are.
json plain(const json& v) { return v.is_number_float() ? plain(v.get<double>()) : v; }

// The parse must use up the whole word and give a finite value, so "12x" is no number. target
// relies on this to tell coordinates from object names.
std::optional<double> number(const std::string& s) {
    double v = 0;
    auto [end, ec] = floattext::parse(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A whole number from lo to hi; anything else, 2147483648 for an int or
// 1e300 for an index, is refused rather than converted.
std::optional<long long> whole(const std::string& s, long long lo, long long hi) {
    const auto v = number(s);
    // The range is compared as doubles before the cast, because converting a double that does not
    // fit an integer type is undefined behaviour.
    if (!v || *v != std::floor(*v) || *v < static_cast<double>(lo) || *v > static_cast<double>(hi)) return std::nullopt;
    return static_cast<long long>(*v);
}

// Coordinates further out than this are no place on any screen.
constexpr double FarthestPoint = 1e6;
// An hour of play in one command; more would keep a client waiting for minutes.
constexpr double MostFrames = 3600.0 * Runtime::FramesPerSecond;
constexpr std::size_t MostObjectIndex = 1'000'000;

// Why a screenshot may not be written at path (through path.part renamed
// over it): only where nothing is, or a plain file, and never a name the
// operating system would cut short at a NUL.
std::optional<std::string> screenshotRefusal(const std::string& path) {
    if (path.find('\0') != std::string::npos) return "a file name holding a NUL";
    // The ".part" name is tested as well, since the picture is first written there.
    for (const std::string& name : {path, path + ".part"}) {
        struct stat info {};
        // lstat looks at a link itself and not at what it points to, so a symbolic link is refused
        // below as not a plain file. ENOENT means the name is free; another error, such as a
        // folder that may not be searched, is a refusal.
        if (::lstat(name.c_str(), &info) != 0) {
            if (errno == ENOENT) continue;
            return name + ": " + std::strerror(errno);
        }
        if (S_ISDIR(info.st_mode)) return name + " is a folder";
        if (!S_ISREG(info.st_mode)) return name + " is not a plain file";
    }
    return std::nullopt;
}

// One JSON line, whatever bytes the values hold: invalid UTF-8 is replaced.
std::string line(const json& reply) {
    try {
        return reply.dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception& e) {
        return error(std::string("the reply could not be written: ") + e.what())
            .dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

// Reads one line of at most limit bytes; a longer one is read to its end and
// reported as too long. False at the end of input.
bool readLine(std::istream& in, std::string& out, std::size_t limit, bool& tooLong) {
    out.clear();
    tooLong = false;
    bool any = false;
    // c is an int so that the end of input stays distinct from the byte 0xFF.
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return true;
        // Bytes past the limit are dropped but still read, which bounds the memory and lets the
        // next call start at the next command instead of in the middle of this one.
        if (out.size() < limit) out.push_back(static_cast<char>(c));
        else tooLong = true;
    }
    // A last line without a newline still counts as a line; false comes only when nothing at all
    // was read.
    return any;
}

// Splits at white space, so runs of blanks vanish and no argument can hold one: a screenshot's
// file name, for example, has to be a single word.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

Driver::Driver(Runtime& runtime, Platform& platform, DriverHooks hooks)
    : rt_(runtime), platform_(platform), hooks_(std::move(hooks)) {}

void Driver::runFrames(long long n) {
    for (long long i = 0; i < n; ++i) {
        runFrame(rt_, platform_);
    }
}

int Driver::run(std::istream& in, std::ostream& out) {
    std::string text;
    bool tooLong = false;
    // quit_ is tested before the read, so after quit no further line is taken from the input.
    while (!quit_ && readLine(in, text, MaxLine, tooLong)) {
        json reply;
        if (tooLong) reply = error("line longer than " + std::to_string(MaxLine) + " bytes");
        else if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!tooLong) reply = command(text);
        // The flush matters to a client on a pipe, which waits for this reply before it sends its
        // next command.
        out << line(reply) << '\n' << std::flush;
    }
    return 0;
}

// Asks until the matter is settled: true once restore has worked, false on quit or at the end of
// input. restore returns nothing on success and otherwise the reason, and after a failure the loop
// goes on, so the client may try again or quit.
bool Driver::answerRecovery(std::istream& in, std::ostream& out, const std::string& problem,
                            const std::string& backup,
                            const std::function<std::optional<std::string>()>& restore) {
    std::string text;
    bool tooLong = false;
    while (readLine(in, text, MaxLine, tooLong)) {
        const Args args = words(text);
        // A line that is too long counts as having no verb and gets the reply that lists the
        // choices, so a cut-off command is never acted on.
        const std::string verb = args.empty() || tooLong ? "" : args.front();
        json reply;
        if (verb == "recovery" && args.size() == 1) {
            reply = {{"ok", true}, {"problem", problem}, {"backup", backup}};
        } else if (verb == "restore" && args.size() == 1) {
            if (auto why = restore()) reply = error("restore: " + *why);
            else reply = {{"ok", true}, {"restored", backup}};
        } else if (verb == "quit" && args.size() == 1) {
            out << line({{"ok", true}}) << '\n' << std::flush;
            return false;
        } else {
            reply = error("the saved game " + problem + "; answer restore to load " + backup + ", or quit");
        }
        out << line(reply) << '\n' << std::flush;
        // Only the reply to a successful restore carries "restored", so this key marks success;
        // the reply is already written when the loop is left.
        if (reply.value("restored", json()).is_string()) return true;
    }
    return false;
}

json Driver::command(const std::string& text) {
    Args args = words(text);
    if (args.empty()) return error("empty command");
    std::string verb = args.front();
    args.erase(args.begin());
    // An exception from a command becomes its error reply, so one failing command does not end the
    // session.
    try {
        return dispatch(verb, args);
    } catch (const std::exception& e) {
        return error(verb + ": " + e.what());
    }
}

// Callers build this after running their frames, so the frame count and the screen are the ones
// those frames led to.
json Driver::frameReply() const {
    return {{"ok", true}, {"frame", rt_.frameCount()}, {"screen", rt_.screen()}};
}

json Driver::dispatch(const std::string& verb, const Args& args) {
    if (verb == "frames" || verb == "seconds") {
        if (args.size() != 1) return error(verb + " needs one number");
        auto n = number(args[0]);
        // Zero is accepted: "frames 0" runs nothing and only reports the frame and the screen.
        if (!n || *n < 0) return error(verb + ": not a number of " + verb + ": " + args[0]);
        if (verb == "frames" && *n != std::floor(*n)) return error("frames: not a whole number: " + args[0]);
        // frames must be whole, whereas seconds are rounded to the nearest frame. The limit is
        // tested on the double, so a value such as 1e300 is refused before the cast to long long.
        double count = verb == "frames" ? *n : std::round(*n * Runtime::FramesPerSecond);
        if (count > MostFrames) return error(verb + ": more than an hour of play at once: " + args[0]);
        runFrames(static_cast<long long>(count));
        return frameReply();
    }
    if (verb == "clock") {
        if (args.size() != 1) return error("clock needs a moment like 2026-03-10T14:30:00Z");
        auto t = datetime::parseIso(args[0]);
        if (!t) return error("clock: not a moment like 2026-03-10T14:30:00Z: " + args[0]);
        ManualCalendar* cal = platform_.controls().clock();
        if (!cal) return error("clock: the calendar follows the real clock; start with --clock to set it");
        // This moves the calendar alone and runs no frame; a later command has to run one for the
        // game to go on at the new time.
        cal->set(*t);
        return {{"ok", true}, {"clock", datetime::formatIso(*t)}};
    }
    if (verb == "screen") return {{"ok", true}, {"screen", rt_.screen()}};
    if (verb == "objects") return objectsReply();
    if (verb == "press" || verb == "move" || verb == "release" || verb == "tap") return touch(verb, args);
    if (verb == "get") {
        if (args.size() != 1) return error("get needs one field name");
        // A driver set up without the field hook gives the same error as an unknown name.
        auto v = hooks_.field ? hooks_.field(args[0]) : std::nullopt;
        if (!v) return error("get: no GameState field named " + args[0]);
        return {{"ok", true}, {"value", plain(*v)}};
    }
    if (verb == "ini") return iniReply(args);
    if (verb == "texts") return {{"ok", true}, {"texts", rt_.drawList().texts()}};
    if (verb == "notifications") return notificationsReply();
    if (verb == "sounds") return soundsReply(args);
    if (verb == "settings") return settingsReply(args);
    if (verb == "pause" || verb == "resume") {
        if (!args.empty()) return error(verb + " takes no argument");
        // One frame is run after either switch, so the reply describes the game after that frame
        // and not at the moment of the call.
        if (verb == "pause") rt_.enterBackground();
        else rt_.enterForeground();
        runFrames(1);
        return frameReply();
    }
    if (verb == "screenshot") {
        if (args.size() != 1) return error("screenshot needs a file name");
        // The name is tested before the renderer is looked for, so a bad name gets the same answer
        // in a build that has none.
        if (auto refusal = screenshotRefusal(args[0])) return error("screenshot: " + *refusal);
        if (!hooks_.screenshot) return error("screenshot: this build has no renderer");
        std::string why;
        if (!hooks_.screenshot(rt_.drawList(), args[0], why)) return error("screenshot: " + why);
        return {{"ok", true}, {"file", args[0]}};
    }
    if (verb == "quit") {
        // The reply to quit itself is still written; run stops when it next tests the flag.
        quit_ = true;
        return {{"ok", true}};
    }
    return serviceCommand(verb, args);
}

json Driver::objectsReply() const {
    json list = json::array();
    for (const Object* o : rt_.objects())
        list.push_back({{"name", o->kind()}, {"x", plain(o->x)}, {"y", plain(o->y)}, {"w", plain(o->w)}, {"h", plain(o->h)},
                        {"active", o->Active}, {"frame", o->pictureFrame()}});
    return {{"ok", true}, {"objects", list}};
}

std::optional<std::pair<double, double>> Driver::target(const Args& args, std::string& why) const {
    // Two numbers are a point; otherwise the first word must be an object's name. "tap 300 420" is
    // a point and "tap Anvil 1" asks for index 1 of that name, while "tap 300" is refused, so an
    // object whose name reads as a number cannot be reached by name.
    if (args.size() == 2 && number(args[0]) && number(args[1])) {
        const double x = *number(args[0]), y = *number(args[1]);
        if (std::abs(x) > FarthestPoint || std::abs(y) > FarthestPoint) {
            why = "a point far off the screen: " + args[0] + " " + args[1];
            return std::nullopt;
        }
        return std::pair{x, y};
    }
    if (args.empty() || args.size() > 2 || number(args[0])) {
        why = "needs X Y or NAME [I]";
        return std::nullopt;
    }
    // A name without an index asks for index 0.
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
    // The object's position is read once, at this moment; if it moves in later frames, the touch
    // does not follow.
    return std::pair{o->x, o->y};
}

// The target is settled before anything is sent, so an unknown name or a bad point changes nothing
// and runs no frame. press leaves the touch down until a release comes in a later command.
json Driver::touch(const std::string& verb, const Args& args) {
    std::string why;
    auto at = target(args, why);
    if (!at) return error(verb + ": " + why);
    auto [x, y] = *at;
    if (verb == "press") rt_.touchPress(x, y);
    else if (verb == "move") rt_.touchMove(x, y);
    else if (verb == "release") rt_.touchRelease(x, y);
    else {
        // A frame between press and release lets the game run once with the finger down. Both use
        // the same point, even if the named object moves in that frame, and with the frame below a
        // tap takes two frames.
        rt_.touchPress(x, y);
        runFrames(1);
        rt_.touchRelease(x, y);
    }
    runFrames(1);
    return frameReply();
}

// Answers from the stored config.ini and not from the running game, so a change that has not been
// saved does not show. A file that cannot be read, a missing section and a missing key all give ok
// with a null value; only a wrong number of arguments is an error.
json Driver::iniReply(const Args& args) const {
    if (args.size() != 2) return error("ini needs SECTION KEY");
    auto text = readWholeFile(platform_.files(), platform_.dataDir() / "config.ini");
    if (!text) return {{"ok", true}, {"value", nullptr}};
    IniDocument doc = IniDocument::parse(*text);
    const IniDocument::Entry* e = doc.find(args[0], args[1]);
    if (!e) return {{"ok", true}, {"value", nullptr}};
    return {{"ok", true}, {"value", e->value}};
}

json Driver::soundsReply(const Args& args) {
    if (!args.empty()) return error("sounds takes no argument");
    // The recorder is there only when sounds are captured for the driver; otherwise this is null
    // and there is nothing to list.
    RecordingSoundOutput* rec = platform_.controls().sounds();
    if (!rec) return error("sounds: the sound goes to an audio device, not to the driver");
    json list = json::array();
    for (const PlayedSound& p : rec->take())
        list.push_back({{"name", p.name}, {"volume", plain(p.volume)}, {"pitch", plain(p.pitch)}});
    return {{"ok", true}, {"sounds", list}, {"ambience", plain(rec->ambience())}, {"paused", rec->paused()}};
}

// Puts the settings in the file beside those in force, so a client can see whether a change was
// both applied and saved. "stored" is null when the file cannot be read, which keeps that case
// apart from a file holding defaults.
json Driver::settingsReply(const Args& args) const {
    if (!args.empty()) return error("settings takes no argument");
    auto settingsJson = [](const SoundSettings& s) {
        return json{{"effects", s.effects}, {"ambience", s.ambience}, {"mute", s.mute}};
    };
    json stored = nullptr;
    if (auto text = readWholeFile(platform_.files(), platform_.dataDir() / SoundSettingsFile::FileName))
        stored = settingsJson(SoundSettingsFile::parse(*text));
    return {{"ok", true}, {"stored", stored}, {"applied", settingsJson(platform_.sound().settings())}};
}

json Driver::notificationsReply() const {
    json list = json::array();
    // Times are written in the same form the clock command takes, to the whole second, so a client
    // can set the clock to a notification's moment.
    for (const Notification& n : platform_.notifications().pending())
        list.push_back({{"tag", n.tag}, {"title", n.title}, {"text", n.text}, {"at", datetime::formatIso(n.at)}});
    return {{"ok", true}, {"notifications", list}};
}

// The emulated phone services: answering the store, filling the cloud, and
// a look at what the game asked of them.
json Driver::serviceCommand(const std::string& verb, const Args& args) {
    // Joins the words from one position on with single blanks. The original spacing is lost:
    // "cloud put a   b" stores "a b".
    auto rest = [&](std::size_t from) {
        std::string text;
        for (std::size_t i = from; i < args.size(); ++i) text += (i > from ? " " : "") + args[i];
        return text;
    };
    if (verb == "store") {
        EmulatedStore* store = platform_.controls().store();
        if (!store) return error("store: this platform has no store (use --platform android or ios)");
        const std::string what = args.empty() ? "" : args[0];
        if (what == "approve" || what == "decline") {
            if (args.size() > 2) return error("store " + what + " takes at most a status");
            // approve stands for status 0 and decline for 1 unless a number follows.
            int status = what == "approve" ? 0 : 1;
            if (args.size() == 2) {
                auto n = whole(args[1], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
                if (!n) return error("store: not a status: " + args[1]);
                status = static_cast<int>(*n);
            }
            if (store->pendingRequests().empty()) return error("store: no purchase is waiting for an answer");
            // The status decides and not the word: "store approve 5" ends in decline(5), and
            // "store decline 0" in approve().
            bool answered = status == 0 ? store->approve() : store->decline(status);
            if (!answered) return error("store: no purchase is waiting for an answer");
            runFrames(1);
            return frameReply();
        }
        if (what == "status" && args.size() == 2) {
            auto n = number(args[1]);
            if (!n || (*n != 1 && *n != -1 && *n != -2)) return error("store status: 1, -1 or -2");
            // The cast is exact, as only 1, -1 and -2 get past the test above.
            store->setStatus(static_cast<int>(*n));
            return {{"ok", true}};
        }
        return error("store needs approve [STATUS], decline [STATUS] or status N");
    }
    if (verb == "cloud") {
        EmulatedCloud* cloud = platform_.controls().cloud();
        if (!cloud) return error("cloud: this platform has no cloud storage (use --platform android or ios)");
        const std::string what = args.empty() ? "" : args[0];
        if (what == "put" && args.size() >= 2) {
            cloud->putSaveData(rest(1));
            return {{"ok", true}};
        }
        if (what == "clear" && args.size() == 1) {
            cloud->putSaveData("");
            return {{"ok", true}};
        }
        if (what == "hold" && args.size() == 1) {
            cloud->hold();
            return {{"ok", true}};
        }
        if (what == "release" && args.size() == 1) {
            // A frame follows the release and the reply reports it; put, clear and hold run none,
            // so their effect on the game waits for a later command that does.
            cloud->release();
            runFrames(1);
            return frameReply();
        }
        return error("cloud needs put TEXT, clear, hold or release");
    }
    if (verb == "services") {
        if (!args.empty()) return error("services takes no argument");
        json out = {{"ok", true}, {"platform", platformKindName(platform_.kind())}};
        // Each section is added only when the platform has that emulated service, so a client
        // learns from a missing key that the service is absent, as opposed to present but unused.
        if (auto* g = platform_.controls().games()) {
            json scores = json::array();
            for (const auto& [board, score] : g->postedScores()) scores.push_back({{"leaderboard", board}, {"score", plain(score)}});
            out["games"] = {{"signedIn", g->signedIn()}, {"signInRequests", g->signInRequests()},
                            {"scores", scores}, {"leaderboardsShown", g->leaderboardsShown()}};
        }
        if (auto* st = platform_.controls().store()) {
            json products = json::array();
            for (const auto& p : st->products()) products.push_back({{"id", p.id}, {"title", p.title}});
            out["store"] = {{"status", st->status()}, {"products", products},
                            {"pending", std::vector<std::string>(st->pendingRequests().begin(), st->pendingRequests().end())},
                            {"consumed", st->consumed()}};
        }
        if (auto* c = platform_.controls().cloud())
            out["cloud"] = {{"synchroniseRequests", c->synchroniseRequests()}, {"entries", c->entries()}, {"held", c->held()}};
        if (auto* a = platform_.controls().ads())
            out["ads"] = {{"bannerShown", a->bannerShown()}, {"unit", a->bannerUnit()}};
        if (auto* ui = platform_.controls().ui()) out["ui"] = {{"alerts", ui->alerts()}, {"pages", ui->openedPages()}};
        return out;
    }
    // dispatch passes on each verb it does not know, so this one reply covers both chains.
    return error("unknown command: " + verb);
}

}  // namespace ew
