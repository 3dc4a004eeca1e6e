/*
 * Turns INI text into a document of sections and entries and back, and keeps one such document in
 * memory for each file name used. Opening loads the file, or its durable copy when the file is
 * damaged; reads and writes then touch the cached document, and closing seals and writes it if it
 * is dirty. The dirty flag marks changes not yet in the file, while sinceCheckpoint marks file
 * contents not yet in the durable copy, which checkpoint() makes later. Parsing, setting and
 * serialising share the same name and length rules, so that what is written can be read back.
 */
#include "platform/ini_store.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <chrono>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/file_seal.h"
#include "platform/float_text.h"

namespace ew {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view trimLeft(std::string_view text) {
    std::size_t start = text.find_first_not_of(kBlanks);
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

// When only blanks were there, find_last_not_of gives npos and adding 1 wraps it to 0, so the
// result is empty without a branch of its own.
std::string_view trim(std::string_view text) {
    text = trimLeft(text);
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, compare as
// below 0x20 and be taken for a control character.
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

bool validName(const std::string& name) {
    if (name.empty() || trim(name).size() != name.size()) return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return isControl(c) || c == '[' || c == ']' || c == '='; });
}

// A value that reads back unchanged when written without quotes.
bool bareSafe(const std::string& value) {
    // An empty value becomes "key=", which reads back as empty and unquoted. Returning here also
    // keeps front() off an empty string.
    if (value.empty()) return true;
    // A leading quote would send the value through decodeQuoted when read, and blanks at either
    // end would be trimmed away.
    if (value.front() == '"' || trim(value).size() != value.size()) return false;
    return std::none_of(value.begin(), value.end(), isControl);
}

const char kHex[] = "0123456789abcdef";

// Writes the form decodeQuoted undoes. The quote, the backslash and each control character are
// escaped, so the result never holds a raw line break and stays on one line of the file.
void appendQuoted(std::string& out, const std::string& value) {
    out += '"';
    for (char c : value) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (isControl(c)) {
                auto byte = static_cast<unsigned char>(c);
                out += "\\x";
                // High half first, then low: byte 0x1b gives 1 and 11, written as \x1b. Always two
                // digits, since the reader takes exactly two.
                out += kHex[byte >> 4];
                out += kHex[byte & 15];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// Counts what appendQuoted would write without building it, so the two must change together. The 2
// is for the enclosing quotes; the three characters a"b give 2 + 1 + 2 + 1 = 6.
std::size_t quotedLength(const std::string& value) {
    std::size_t length = 2;
    for (char c : value) {
        if (c == '"' || c == '\\' || c == '\n' || c == '\r' || c == '\t') length += 2;
        else if (isControl(c)) length += 4;
        else length += 1;
    }
    return length;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// text follows the opening quote. Stops at the closing quote or, when a
// damaged file lost it, at the end of the line.
std::string decodeQuoted(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') break;
        // A backslash that ends the text has nothing to escape and is kept as a plain character,
        // which also keeps the read of the next one in range.
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        char next = text[++i];
        switch (next) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '"':
        case '\\': out += next; break;
        case 'x':
            // i stands on the x here, so both digits must lie at i + 1 and i + 2. With fewer, or
            // with a character that is no hex digit, the x falls through and is kept with its
            // backslash.
            if (i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
                out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
                i += 2;
                break;
            }
            [[fallthrough]];
        default:
            // Not one of ours (a hand-written path, say): keep it as it stands.
            out += '\\';
            out += next;
        }
    }
    return out;
}

bool validFileName(const std::string& name) {
    // The explicit length 2 keeps the zero byte in the search set; a plain literal would end at
    // it. Refusing the slash and the two dot names keeps the name from leading out of the folder.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

}  // namespace

bool IniDocument::validSectionName(const std::string& name) { return validName(name); }

bool IniDocument::validKeyName(const std::string& name) {
    return validName(name) && name.front() != ';' && name.front() != '#';
}

// Must choose between bare and quoted just as serialise() does, or the limit would be checked
// against a line that is not the one written. The 1 is the equals sign: key gold with the bare
// value 12 gives 4 + 1 + 2 = 7. The line break is not counted.
std::size_t IniDocument::lineLength(const std::string& key, const std::string& value, bool quoted) {
    return key.size() + 1 + (!quoted && bareSafe(value) ? value.size() : quotedLength(value));
}

IniDocument IniDocument::parse(const std::string& text) {
    IniDocument doc;
    // Indexes so that a large damaged file with many keys stays linear.
    std::unordered_map<std::string, std::size_t> sectionIndex;
    // Runs parallel to doc.sections_: element n maps the keys of section n to their places in its
    // entries, so both vectors grow together.
    std::vector<std::unordered_map<std::string, std::size_t>> keyIndex;
    std::ptrdiff_t current = -1;  // before any section, or under a damaged header

    std::string_view rest(text);
    // A UTF-8 byte order mark would otherwise stick to the first line and keep a header there from
    // being recognised.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    while (!rest.empty()) {
        std::size_t newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        if (line.size() > kMaxLine) continue;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::string_view trimmed = trim(line);
        if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') continue;
        if (trimmed.front() == '[') {
            // Cleared before the header is checked, so that keys under a damaged header are
            // dropped rather than added to the section above it.
            current = -1;
            if (trimmed.size() < 2 || trimmed.back() != ']') continue;
            std::string name(trim(trimmed.substr(1, trimmed.size() - 2)));
            if (!validSectionName(name)) continue;
            // A name seen before yields its earlier index and adds nothing, which is how a
            // repeated section is merged into the first one.
            auto [it, added] = sectionIndex.try_emplace(name, doc.sections_.size());
            if (added) {
                doc.sections_.push_back({std::move(name), {}});
                keyIndex.emplace_back();
            }
            current = static_cast<std::ptrdiff_t>(it->second);
            continue;
        }

        // The first equals sign splits the line, so a value may hold more of them: a=b=c gives key
        // a and value b=c.
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || current < 0) continue;
        std::string key(trim(line.substr(0, equals)));
        if (!validKeyName(key)) continue;
        std::string_view raw = trimLeft(line.substr(equals + 1));
        Entry entry{key, {}, !raw.empty() && raw.front() == '"'};
        entry.value = entry.quoted ? decodeQuoted(raw.substr(1)) : std::string(trim(raw));
        // Measured after decoding, because the written form can be longer than the line just read.
        // Everything kept here can therefore be written again within the limit.
        if (lineLength(entry.key, entry.value, entry.quoted) > kMaxLine) continue;

        Section& section = doc.sections_[static_cast<std::size_t>(current)];
        auto& keys = keyIndex[static_cast<std::size_t>(current)];
        auto [it, added] = keys.try_emplace(std::move(key), section.entries.size());
        // A repeated key replaces the entry in its first place, so the order of the keys stays as
        // it was.
        if (added) section.entries.push_back(std::move(entry));
        else section.entries[it->second] = std::move(entry);  // the last one wins
    }
    return doc;
}

std::string IniDocument::serialise() const {
    std::string out;
    for (const Section& section : sections_) {
        if (!out.empty()) out += '\n';
        out += '[';
        out += section.name;
        out += "]\n";
        for (const Entry& entry : section.entries) {
            out += entry.key;
            out += '=';
            if (!entry.quoted && bareSafe(entry.value)) out += entry.value;
            else appendQuoted(out, entry.value);
            out += '\n';
        }
    }
    return out;
}

// The pointer leads into sections_ and is good only until a section is added or removed.
IniDocument::Section* IniDocument::findSection(const std::string& name) {
    for (Section& section : sections_)
        if (section.name == name) return &section;
    return nullptr;
}

const IniDocument::Entry* IniDocument::find(const std::string& section, const std::string& key) const {
    for (const Section& s : sections_) {
        if (s.name != section) continue;
        for (const Entry& entry : s.entries)
            if (entry.key == key) return &entry;
        // Section names are unique, since parse() merges repeats and set() looks before adding, so
        // there is no later section to try.
        return nullptr;
    }
    return nullptr;
}

bool IniDocument::set(const std::string& section, const std::string& key, std::string value,
                      bool quoted) {
    // All checks come before the first change, so a refused call does not leave an empty new
    // section behind. The 2 is for the brackets of the header line.
    if (!validSectionName(section) || !validKeyName(key) || section.size() + 2 > kMaxLine ||
        lineLength(key, value, quoted) > kMaxLine)
        return false;
    Section* s = findSection(section);
    if (!s) s = &sections_.emplace_back(Section{section, {}});
    for (Entry& entry : s->entries) {
        if (entry.key == key) {
            entry.value = std::move(value);
            entry.quoted = quoted;
            return true;
        }
    }
    s->entries.push_back({key, std::move(value), quoted});
    return true;
}

void IniDocument::removeSection(const std::string& section) {
    std::erase_if(sections_, [&](const Section& s) { return s.name == section; });
}

IniStore::IniStore(std::filesystem::path folder, FileSystem& files, Clock clock)
    : folder_(std::move(folder)), files_(files), clock_(std::move(clock)) {
    // The steady clock does not jump when the device's time is changed, so the wait between
    // checkpoints cannot be stretched or cut short by it.
    if (!clock_)
        clock_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
}

// Goes from the plainest damage to the subtlest and returns the first reason found, worded to
// follow the file's name in a message. Without good, only the text itself is judged. With it, an
// unsealed text holding [a] beside a copy holding [a] and [b] "has lost its section [b]"; keys are
// not compared.
std::optional<std::string> IniStore::damageOf(const std::string& text, const IniDocument* good) {
    if (text.find('\0') != std::string::npos) return "holds zero bytes";
    if (trim(text).empty()) return "is empty";
    const seal::Reading reading = seal::check(text);
    if (reading.state == seal::State::Broken) return reading.why;
    // A sealed file is whole as it stands, even with sections fewer than its
    // copy (a revival deletes some); only an old file is judged by the copy.
    if (!good || reading.state == seal::State::Whole) return std::nullopt;
    const IniDocument doc = IniDocument::parse(text);
    for (const IniDocument::Section& section : good->sections()) {
        const auto& have = doc.sections();
        if (std::none_of(have.begin(), have.end(), [&](const auto& s) { return s.name == section.name; }))
            return "has lost its section [" + section.name + "]";
    }
    return std::nullopt;
}

std::uint64_t IniStore::writeNumberOf(const std::string& text) { return seal::check(text).writeNumber; }

// Fills the cache entry from the file, its durable copy or nothing. The copy is considered only at
// the first load. A file that exists but cannot be read is not replaced by it, because its
// contents may still be whole.
void IniStore::load(const std::string& name, Cached& file, bool first) {
    const auto path = folder_ / name;
    const auto text = files_.read(path);
    const bool exists = text || files_.stamp(path).exists;
    const seal::Reading reading = text ? seal::check(*text) : seal::Reading{};
    const bool broken = reading.state == seal::State::Broken;
    bool copyWanted = false;
    if (first && (text || !exists)) {
        // A power cut may have left the file without its data, or lost its
        // new name; its durable copy is whole and at most a few seconds older.
        const auto goodPath = folder_ / goodCopyName(name);
        const auto goodText = files_.read(goodPath);
        if (goodText && !damageOf(*goodText, nullptr)) {
            IniDocument good = IniDocument::parse(*goodText);
            const auto damage = text ? damageOf(*text, &good) : std::optional<std::string>("is missing");
            if (damage) {
                if (text) setAside(path);
                file.recovered = name + " " + *damage;
                std::fprintf(stderr, "save: %s; loaded its last durable copy (%s) instead\n",
                             file.recovered.c_str(), goodCopyName(name).c_str());
                file.doc = std::move(good);
                // Marked dirty so that the next close puts the recovered contents back under the
                // file's own name, even if the game changes nothing.
                file.loaded = file.dirty = file.sinceCheckpoint = true;
                file.unreadable = false;
                // The highest number known wins, so the next write looks newer than both: with the
                // copy at 7 and the file at 9, it carries 10.
                file.written = std::max({file.written, writeNumberOf(*goodText), reading.writeNumber});
                return;
            }
        } else if (!broken) {
            // The copy (damaged, or none yet: a game saved before copies were
            // kept) is made anew before the first write can replace the file;
            // a damaged one is kept aside first, as is a file that holds nothing.
            if (goodText || files_.stamp(goodPath).exists) setAside(goodPath);
            if (text && damageOf(*text, nullptr)) setAside(path);
            else copyWanted = text.has_value();
        }
    }
    // A file cut short is never loaded in part: like one that cannot be read,
    // it is kept as it is and the changes stay in memory.
    file.unreadable = (!text && exists) || broken;
    if (broken && first)
        std::fprintf(stderr, "save: %s %s and has no whole durable copy; it is not written over\n", name.c_str(),
                     reading.why.c_str());
    // At a first load nothing is held yet, so the code goes on and starts with an empty document
    // that takes the changes in memory.
    if (file.unreadable && file.loaded) return;  // keep what this run wrote meanwhile
    file.doc = text && !broken ? IniDocument::parse(*text) : IniDocument{};
    file.loaded = true;
    file.dirty = false;
    // writeNumbersAbove() may have raised the number before the first open; the file's own must
    // not lower it.
    file.written = std::max(file.written, reading.writeNumber);
    if (!first || !text) return;
    file.sinceCheckpoint = true;
    if (copyWanted) checkpoint();
}

void IniStore::setAside(const std::filesystem::path& path) {
    if (const auto aside = keepAside(files_, path))
        std::fprintf(stderr, "save: %s is damaged; kept as %s\n", path.filename().c_str(), aside->filename().c_str());
    else
        std::fprintf(stderr, "save: cannot keep the damaged %s aside: %s\n", path.c_str(), files_.error().c_str());
}

// True means the name is open, not that the file could be read: an unreadable one opens too, and
// unreadable() tells. Opening another name closes the current one first; if that write fails, its
// changes stay in the cache, still dirty.
bool IniStore::open(const std::string& name) {
    if (!validFileName(name)) return false;
    if (open_) {
        if (name == current_) return true;
        close();
    }
    Cached& file = cache_[name];
    // Tests loaded rather than whether the entry exists, since writeNumbersAbove() can create an
    // entry for a file not yet read.
    if (!file.loaded) {
        // The file's own, its durable copy's and those of the copies kept beside it.
        removeStaleTemporariesOf(files_, folder_, name);
        load(name, file, true);
    } else if (file.unreadable) {
        // The store owns the file once it read it: a change made from outside
        // while it runs is never taken in, only written over.
        load(name, file, false);
    }
    current_ = name;
    open_ = true;
    return true;
}

// The fallback serves when no file is open, when the entry is missing and when its value is no
// number. A quoted value is parsed like a bare one.
double IniStore::readNumber(const std::string& section, const std::string& key, double fallback) const {
    if (!open_) return fallback;
    const IniDocument::Entry* entry = cache_.at(current_).doc.find(section, key);
    if (!entry) return fallback;
    return parseNumber(entry->value).value_or(fallback);
}

std::string IniStore::readText(const std::string& section, const std::string& key,
                               const std::string& fallback) const {
    if (!open_) return fallback;
    const IniDocument::Entry* entry = cache_.at(current_).doc.find(section, key);
    return entry ? entry->value : fallback;
}

bool IniStore::set(const std::string& section, const std::string& key, std::string value, bool quoted) {
    if (!open_) return false;
    Cached& file = cache_.at(current_);
    const IniDocument::Entry* entry = file.doc.find(section, key);
    // Setting what is already there leaves the file clean, so a close after it writes nothing.
    if (entry && entry->value == value && entry->quoted == quoted) return true;
    if (!file.doc.set(section, key, std::move(value), quoted)) return false;
    file.dirty = true;
    return true;
}

bool IniStore::writeNumber(const std::string& section, const std::string& key, double value) {
    return set(section, key, formatNumber(value), false);
}

bool IniStore::writeText(const std::string& section, const std::string& key, const std::string& value) {
    return set(section, key, value, true);
}

void IniStore::deleteSection(const std::string& section) {
    if (!open_) return;
    Cached& file = cache_.at(current_);
    const auto& sections = file.doc.sections();
    if (std::none_of(sections.begin(), sections.end(),
                     [&](const IniDocument::Section& s) { return s.name == section; }))
        return;
    file.doc.removeSection(section);
    file.dirty = true;
}

bool IniStore::write(const std::string& name, Cached& file) {
    const auto path = folder_ / name;
    // The number moves on only after a successful write. A failed one leaves the file dirty and
    // the next try uses the same number again.
    if (file.unreadable ||
        !writeFileAtomically(files_, path, seal::wrap(file.doc.serialise(), file.written + 1), Durability::KillSafe))
        return false;
    ++file.written;
    file.dirty = false;
    file.sinceCheckpoint = true;
    return true;
}

void IniStore::writeNumbersAbove(const std::string& name, std::uint64_t number) {
    Cached& file = cache_[name];
    file.written = std::max(file.written, number);
}

// With written at 7, a clean file is sealed as 7 and a dirty one as 8.
std::string IniStore::sealed(const Cached& file) {
    // A change not yet written carries the number its write will have.
    return seal::wrap(file.doc.serialise(), file.written + (file.dirty ? 1 : 0));
}

bool IniStore::unreadable(const std::string& name) const {
    auto it = cache_.find(name);
    return it != cache_.end() && it->second.unreadable;
}

std::string IniStore::recovered(const std::string& name) const {
    auto it = cache_.find(name);
    return it == cache_.end() ? std::string() : it->second.recovered;
}

std::optional<std::string> IniStore::contents(const std::string& name) const {
    auto it = cache_.find(name);
    if (it == cache_.end() || !it->second.loaded || it->second.unreadable) return std::nullopt;
    return sealed(it->second);
}

bool IniStore::close() {
    if (!open_) return true;
    // Closed before writing, so the store is closed even when the write fails; the dirty flag then
    // keeps the change for later.
    open_ = false;
    Cached& file = cache_.at(current_);
    return !file.dirty || write(current_, file);
}

bool IniStore::checkpoint() {
    bool all = true;
    for (auto& [name, file] : cache_) {
        // Only what reached the file: an open file may be half way through its changes.
        if (file.unreadable || file.dirty) {
            // An unreadable file without changes does not count as a failure, since nothing of it
            // waits to be saved.
            all = all && !file.dirty;
            continue;
        }
        if (!file.sinceCheckpoint) continue;
        if (writeFileAtomically(files_, folder_ / goodCopyName(name), sealed(file), Durability::PowerSafe)) {
            file.sinceCheckpoint = false;
        } else {
            all = false;
            std::fprintf(stderr, "save: cannot make a durable copy of %s: %s\n", name.c_str(),
                         files_.error().c_str());
        }
    }
    // Set even after a failure, so checkpointIfDue() tries a failing disk again after the full
    // wait and not at every frame.
    lastCheckpoint_ = clock_();
    return all;
}

bool IniStore::checkpointIfDue() {
    if (std::none_of(cache_.begin(), cache_.end(), [](const auto& f) { return f.second.sinceCheckpoint; }))
        return false;
    // With the last checkpoint at 10 seconds, a call at 13.9 waits and one at 14 goes ahead.
    // Before any checkpoint there is no wait.
    if (lastCheckpoint_ && clock_() - *lastCheckpoint_ < kCheckpointSeconds) return false;
    checkpoint();
    return true;
}

bool IniStore::keepCopy(const std::string& name, const std::string& copyName) {
    if (!validFileName(name) || !validFileName(copyName) || name == copyName) return false;
    std::optional<std::string> text;
    auto it = cache_.find(name);
    if (it != cache_.end() && it->second.loaded && !it->second.unreadable) text = sealed(it->second);
    else text = files_.read(folder_ / name);
    // Nothing was read: that is a success when the file does not exist, and a failure when it
    // does.
    if (!text) return !files_.stamp(folder_ / name).exists;
    return writeFileAtomically(files_, folder_ / copyName, *text, Durability::PowerSafe);
}

bool IniStore::makeDurable() {
    for (auto& [name, file] : cache_) {
        // An open file may be half way through its changes; its close writes it.
        if (file.dirty && !(open_ && name == current_)) write(name, file);
    }
    return checkpoint();
}

std::string IniStore::formatNumber(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return floattext::shortest(value);
}

std::optional<double> IniStore::parseNumber(const std::string& text) {
    std::string_view s = trim(text);
    // One leading plus is accepted and taken off. A second sign is refused here, as "+-5" would
    // otherwise go on as "-5".
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    double value = 0;
    auto result = floattext::parse(s.data(), s.data() + s.size(), value);
    // The whole text must be used up, so "12abc" is no number rather than 12.
    if (result.ec != std::errc{} || result.ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace ew
