/*
 * Runs the game from text commands, answering each input line with one line of JSON. The main loop
 * reads a line, splits it into words, finds the matching row of the command table and calls that
 * row's handler. Argument counts are checked against the row before the call, and an exception
 * from a handler becomes an error reply, so a bad command does not end the session. A separate
 * loop with its own few words settles what to do about a saved game that has a problem, without
 * using the table. Replies are flushed one by one, so a program at the other end of a pipe can
 * wait for each before it sends more.
 */
#include "platform/driver.h"

#include <istream>
#include <ostream>

#include "platform/driver_reply.h"
#include "platform/frame_step.h"

namespace ew {

namespace {

using nlohmann::json;
using driver::error;

// One JSON line, whatever bytes the values hold: invalid UTF-8 is replaced.
std::string line(const json& reply) {
    try {
        // An indent of -1 keeps the JSON compact, and line breaks inside strings are escaped, so a
        // reply never spreads over two lines.
        return reply.dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception& e) {
        // The exception's text goes through the same replacement of invalid bytes, as it may hold
        // some too.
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
    // c is an int so that the end of input stays distinct from every byte value.
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return true;
        // Bytes past the limit are dropped but still consumed; otherwise the tail of a long line
        // would be read as the next command. A line of exactly limit bytes is accepted, its line
        // break not counted.
        if (out.size() < limit) out.push_back(static_cast<char>(c));
        else tooLong = true;
    }
    // A last line without a line break still counts; only a read that finds no byte at all reports
    // the end.
    return any;
}

// Split at the C locale's white space, by hand: a string stream would bring the
// whole C++ locale library into the page.
std::vector<std::string> words(const std::string& line) {
    // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return. Runs of white space give no empty words: " tap  10 20 " becomes "tap", "10", "20".
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::vector<std::string> out;
    for (std::size_t i = 0; i < line.size();) {
        if (space(line[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && !space(line[end])) ++end;
        out.push_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

}  // namespace

// To add a command: a row here, its handler declared in driver.h and written
// beside its kind (driver_verbs.cpp for the game, driver_services.cpp for the
// emulated services), and a row in the README's table, which a test holds to
// this one.
const std::vector<DriverVerb>& Driver::verbs() {
    // The two numbers are the least and most arguments after the name, whose own words are not
    // counted. The first matching row wins, so two-word names must stand above a single word they
    // begin with: with "import" first, "import code X" would match it with "code" as its first
    // argument. Being static, the table outlives the pointers dispatch takes into it.
    static const std::vector<Verb> table = {
        {"frames", "N", 1, 1, &Driver::runFor, "runs N frames"},
        {"seconds", "S", 1, 1, &Driver::runFor, "runs S seconds of frames"},
        {"clock", "YYYY-MM-DDTHH:MM:SSZ", 1, 1, &Driver::setClock, "sets the calendar (with --clock)"},
        {"screen", "", 0, 0, &Driver::screenReply, "the screen shown"},
        {"objects", "", 0, 0, &Driver::objectsReply, "every live object"},
        {"press", "X Y or NAME [I]", 1, 2, &Driver::touch, "a finger down, then one frame"},
        {"move", "X Y or NAME [I]", 1, 2, &Driver::touch, "the finger moves, then one frame"},
        {"release", "X Y or NAME [I]", 1, 2, &Driver::touch, "the finger up, then one frame"},
        {"tap", "X Y or NAME [I]", 1, 2, &Driver::touch, "press, one frame, release, one frame"},
        {"touches", "EVENT, EVENT, ...", 1, Verb::Rest, &Driver::touches,
         "every EVENT (press, move or release, at X Y or NAME [I]) in one frame, then that frame"},
        {"get", "FIELD", 1, 1, &Driver::fieldReply, "a GameState field"},
        {"ini", "SECTION KEY", 2, 2, &Driver::iniReply, "a value of config.ini on disk"},
        {"texts", "", 0, 0, &Driver::textsReply, "every text drawn in the last frame"},
        {"notifications", "", 0, 0, &Driver::notificationsReply, "the pending local notifications"},
        {"sounds", "", 0, 0, &Driver::soundsReply, "the sounds played since the last sounds"},
        {"settings", "", 0, 0, &Driver::settingsReply, "the settings stored and in force: volumes, mute, larger text"},
        {"pause", "", 0, 0, &Driver::background, "the game goes to the background, then one frame"},
        {"resume", "", 0, 0, &Driver::background, "the game returns, then one frame"},
#ifndef EW_PAGE_DRIVER
        // The web page's driver leaves these out: its services are the
        // browser's, and it writes no files; the page is smaller without them.
        {"screenshot", "FILE", 1, 1, &Driver::screenshot, "the last frame as a PNG, never into the data folder"},
        {"store approve", "[STATUS]", 0, 1, &Driver::storeAnswer, "answers the waiting purchase"},
        {"store decline", "[STATUS]", 0, 1, &Driver::storeAnswer, "declines the waiting purchase"},
        {"store status", "N", 1, 1, &Driver::storeStatus, "the store's state: 1, -1 or -2"},
        {"cloud put", "TEXT", 1, Verb::Rest, &Driver::cloudCommand, "the cloud holds TEXT"},
        {"cloud clear", "", 0, 0, &Driver::cloudCommand, "the cloud holds nothing"},
        {"cloud hold", "", 0, 0, &Driver::cloudCommand, "the cloud's replies wait"},
        {"cloud release", "", 0, 0, &Driver::cloudCommand, "the waiting replies arrive, then one frame"},
        {"exported", "", 0, 0, &Driver::exportedReply, "the last file given to the player and the clipboard"},
        {"import code", "TEXT", 1, Verb::Rest, &Driver::importCommand, "the player pastes TEXT, then one frame"},
        {"import", "FILE", 1, Verb::Rest, &Driver::importCommand, "the player drops FILE, then one frame"},
        {"clipboard put", "TEXT", 1, Verb::Rest, &Driver::clipboardCommand, "the clipboard holds TEXT"},
        {"clipboard refuse", "", 0, 0, &Driver::clipboardCommand, "the clipboard neither takes nor gives"},
        {"clipboard allow", "", 0, 0, &Driver::clipboardCommand, "the clipboard works again"},
        {"clipboard", "", 0, 0, &Driver::clipboardCommand, "what the clipboard holds"},
        {"services", "", 0, 0, &Driver::servicesReply, "what the game asked of the emulated services"},
#endif
        {"help", "", 0, 0, &Driver::help, "this list"},
        {"quit", "", 0, 0, &Driver::quit, "ends the program"},
    };
    return table;
}

Driver::Driver(Runtime& runtime, Platform& platform, DriverHooks hooks)
    : rt_(runtime), platform_(platform), hooks_(std::move(hooks)) {}

// A count of zero or less runs nothing.
void Driver::runFrames(long long n) {
    for (long long i = 0; i < n; ++i) {
        runFrame(rt_, platform_);
    }
}

int Driver::run(std::istream& in, std::ostream& out) {
    std::string text;
    bool tooLong = false;
    // quit_ is tested before the read, so after a quit the reply is still written but no further
    // line is taken from the input.
    while (!quit_ && readLine(in, text, MaxLine, tooLong)) {
        json reply;
        if (tooLong) reply = error("line longer than " + std::to_string(MaxLine) + " bytes");
        else if (!text.empty() && text.back() == '\r') text.pop_back();
        // An overlong line is answered with the error alone. Its kept beginning is not run, since
        // it could pass for a valid command with an argument cut short.
        if (!tooLong) reply = command(text);
        out << line(reply) << '\n' << std::flush;
    }
    // Failed commands show only in their replies; the result is 0 whether the loop ended by quit
    // or by the end of input.
    return 0;
}

// Keeps asking until a choice succeeds. restore and newGame return the reason when they fail and
// nullopt when they succeed; after a failure the reason is sent and the loop goes on, so the other
// choice can still be tried.
Driver::Recovery Driver::answerRecovery(std::istream& in, std::ostream& out, const std::string& problem,
                                        const json& copy,
                                        const std::function<std::optional<std::string>()>& restore,
                                        const std::function<std::optional<std::string>()>& newGame) {
    // copy must be a JSON object, as value() throws on other kinds; one without "backup" gives an
    // empty name here.
    const std::string backup = copy.value("backup", "");
    std::string text;
    bool tooLong = false;
    while (readLine(in, text, MaxLine, tooLong)) {
        const Args args = words(text);
        // An overlong or blank line becomes the empty verb and lands in the last branch, which
        // lists the choices. So does a known word with anything after it, such as "newgame now",
        // because each choice must stand alone.
        const std::string verb = args.empty() || tooLong ? "" : args.front();
        json reply;
        std::optional<Recovery> done;
        if (verb == "recovery" && args.size() == 1) {
            reply = copy;
            reply["ok"] = true;
            reply["problem"] = problem;
        } else if (verb == "restore" && args.size() == 1) {
            if (auto why = restore()) {
                reply = error("restore: " + *why);
            } else {
                reply = {{"ok", true}, {"restored", backup}};
                done = Recovery::Restored;
            }
        } else if (verb == "newgame" && args.size() == 1) {
            if (auto why = newGame()) {
                reply = error("newgame: " + *why);
            } else {
                reply = {{"ok", true}, {"newgame", true}};
                done = Recovery::NewGame;
            }
        } else if (verb == "quit" && args.size() == 1) {
            reply = {{"ok", true}};
            done = Recovery::Quit;
        } else {
            reply = error("the saved game " + problem + "; answer restore to load " + backup +
                          ", newgame to start a new game, or quit");
        }
        out << line(reply) << '\n' << std::flush;
        // Only after the reply has been sent, so the other side learns the outcome before the
        // caller moves on.
        if (done) return *done;
    }
    // Input that ends without a choice counts as quit: neither restoring nor starting anew happens
    // unasked.
    return Recovery::Quit;
}

json Driver::command(const std::string& text) {
    Args args = words(text);
    // dispatch reads the first word unchecked, so an empty line has to stop here.
    if (args.empty()) return error("empty command");
    // Copied before args is moved away, because the error reply below still needs the name.
    const std::string first = args.front();
    try {
        return dispatch(std::move(args));
    } catch (const std::exception& e) {
        return error(first + ": " + e.what());
    }
}

// The row whose name the line starts with, two words before one; the rest of
// the line is its arguments.
json Driver::dispatch(Args line) {
    const Verb* verb = nullptr;
    std::size_t nameWords = 0;
    std::vector<std::string> family;
    for (const Verb& v : verbs()) {
        const bool two = v.name.find(' ') != std::string::npos;
        // Gathers the two-word commands that share the first word. The space is part of the
        // comparison, so "stor" does not match "store status".
        if (two && v.name.compare(0, line[0].size() + 1, line[0] + " ") == 0) family.push_back(v.form());
        // "store status 1" matches on two words and leaves one argument; "press 10 20" matches on
        // one word and leaves two.
        if (two ? line.size() >= 2 && v.name == line[0] + " " + line[1] : v.name == line[0]) {
            verb = &v;
            nameWords = two ? 2 : 1;
            break;
        }
    }
    // Reached by a known first word without a valid second one, such as "store" alone or "cloud
    // fly"; the reply lists the forms of that family instead of calling the command unknown.
    if (!verb && !family.empty()) {
        std::string forms;
        for (const std::string& f : family) forms += (forms.empty() ? "" : "; ") + f;
        return error("usage: " + forms);
    }
    if (!verb) return error("unknown command: " + line[0] + " (help lists the commands)");
    const Args args(line.begin() + static_cast<std::ptrdiff_t>(nameWords), line.end());
    if (args.size() < verb->least || args.size() > verb->most) return error("usage: " + verb->form());
    // The row goes along with the arguments because one handler can serve several rows, as touch
    // does for press, move, release and tap.
    return (this->*verb->handler)(*verb, args);
}

json Driver::frameReply() const {
    return {{"ok", true}, {"frame", rt_.frameCount()}, {"screen", rt_.screen()}};
}

// Built from the table dispatch searches, so the list holds just the commands this build accepts.
json Driver::help(const Verb&, const Args&) {
    json list = json::array();
    for (const Verb& v : verbs()) list.push_back({{"command", v.form()}, {"does", v.usage}});
    return {{"ok", true}, {"commands", list}};
}

json Driver::quit(const Verb&, const Args&) {
    // Only sets the flag; run sends this reply and then leaves its loop.
    quit_ = true;
    return {{"ok", true}};
}

}  // namespace ew
