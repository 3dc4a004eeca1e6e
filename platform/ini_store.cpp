#include "platform/ini_store.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>

#include "platform/atomic_file.h"

namespace ew {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view trimLeft(std::string_view text) {
    std::size_t start = text.find_first_not_of(kBlanks);
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::string_view trim(std::string_view text) {
    text = trimLeft(text);
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

bool validName(const std::string& name) {
    if (name.empty() || trim(name).size() != name.size()) return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return isControl(c) || c == '[' || c == ']' || c == '='; });
}

// A value that reads back unchanged when written without quotes.
bool bareSafe(const std::string& value) {
    if (value.empty()) return true;
    if (value.front() == '"' || trim(value).size() != value.size()) return false;
    return std::none_of(value.begin(), value.end(), isControl);
}

const char kHex[] = "0123456789abcdef";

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
                out += kHex[byte >> 4];
                out += kHex[byte & 15];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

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
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

}  // namespace

bool IniDocument::validSectionName(const std::string& name) { return validName(name); }

bool IniDocument::validKeyName(const std::string& name) {
    return validName(name) && name.front() != ';' && name.front() != '#';
}

std::size_t IniDocument::lineLength(const std::string& key, const std::string& value, bool quoted) {
    return key.size() + 1 + (!quoted && bareSafe(value) ? value.size() : quotedLength(value));
}

IniDocument IniDocument::parse(const std::string& text) {
    IniDocument doc;
    // Indexes so that a large damaged file with many keys stays linear.
    std::unordered_map<std::string, std::size_t> sectionIndex;
    std::vector<std::unordered_map<std::string, std::size_t>> keyIndex;
    std::ptrdiff_t current = -1;  // before any section, or under a damaged header

    std::string_view rest(text);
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
            current = -1;
            if (trimmed.size() < 2 || trimmed.back() != ']') continue;
            std::string name(trim(trimmed.substr(1, trimmed.size() - 2)));
            if (!validSectionName(name)) continue;
            auto [it, added] = sectionIndex.try_emplace(name, doc.sections_.size());
            if (added) {
                doc.sections_.push_back({std::move(name), {}});
                keyIndex.emplace_back();
            }
            current = static_cast<std::ptrdiff_t>(it->second);
            continue;
        }

        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || current < 0) continue;
        std::string key(trim(line.substr(0, equals)));
        if (!validKeyName(key)) continue;
        std::string_view raw = trimLeft(line.substr(equals + 1));
        Entry entry{key, {}, !raw.empty() && raw.front() == '"'};
        entry.value = entry.quoted ? decodeQuoted(raw.substr(1)) : std::string(trim(raw));

        Section& section = doc.sections_[static_cast<std::size_t>(current)];
        auto& keys = keyIndex[static_cast<std::size_t>(current)];
        auto [it, added] = keys.try_emplace(std::move(key), section.entries.size());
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
        return nullptr;
    }
    return nullptr;
}

void IniDocument::set(const std::string& section, const std::string& key, std::string value,
                      bool quoted) {
    if (!validSectionName(section) || !validKeyName(key)) return;
    Section* s = findSection(section);
    if (!s) s = &sections_.emplace_back(Section{section, {}});
    for (Entry& entry : s->entries) {
        if (entry.key == key) {
            entry.value = std::move(value);
            entry.quoted = quoted;
            return;
        }
    }
    s->entries.push_back({key, std::move(value), quoted});
}

void IniDocument::removeSection(const std::string& section) {
    std::erase_if(sections_, [&](const Section& s) { return s.name == section; });
}

IniStore::IniStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

IniStore::FileStamp IniStore::stampOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return {true,
            static_cast<std::uint64_t>(info.st_dev),
            static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec),
            static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

void IniStore::load(const std::string& name, Cached& file) {
    const auto path = folder_ / name;
    // Stamp first: a change that lands while we read shows up at the next open.
    file.stamp = stampOf(path);
    auto text = readWholeFile(path);
    file.unreadable = !text && file.stamp.exists;
    if (file.unreadable && file.loaded) return;  // keep what this run wrote meanwhile
    file.doc = text ? IniDocument::parse(*text) : IniDocument{};
    file.loaded = true;
    file.dirty = false;
}

bool IniStore::open(const std::string& name) {
    if (!validFileName(name)) return false;
    if (open_) {
        if (name == current_) return true;
        close();
    }
    Cached& file = files_[name];
    if (!file.loaded) {
        removeStaleTemporaries(folder_ / name);
        load(name, file);
    } else if (file.unreadable || (!file.dirty && stampOf(folder_ / name) != file.stamp)) {
        load(name, file);
    }
    current_ = name;
    open_ = true;
    return true;
}

double IniStore::readNumber(const std::string& section, const std::string& key, double fallback) const {
    if (!open_) return fallback;
    const IniDocument::Entry* entry = files_.at(current_).doc.find(section, key);
    if (!entry) return fallback;
    return parseNumber(entry->value).value_or(fallback);
}

std::string IniStore::readText(const std::string& section, const std::string& key,
                               const std::string& fallback) const {
    if (!open_) return fallback;
    const IniDocument::Entry* entry = files_.at(current_).doc.find(section, key);
    return entry ? entry->value : fallback;
}

void IniStore::set(const std::string& section, const std::string& key, std::string value, bool quoted) {
    if (!open_ || !IniDocument::validSectionName(section) || !IniDocument::validKeyName(key)) return;
    Cached& file = files_.at(current_);
    const IniDocument::Entry* entry = file.doc.find(section, key);
    if (entry && entry->value == value && entry->quoted == quoted) return;
    file.doc.set(section, key, std::move(value), quoted);
    file.dirty = true;
}

void IniStore::writeNumber(const std::string& section, const std::string& key, double value) {
    set(section, key, formatNumber(value), false);
}

void IniStore::writeText(const std::string& section, const std::string& key, const std::string& value) {
    if (IniDocument::lineLength(key, value, true) > IniDocument::kMaxLine) return;
    set(section, key, value, true);
}

void IniStore::deleteSection(const std::string& section) {
    if (!open_) return;
    Cached& file = files_.at(current_);
    const auto& sections = file.doc.sections();
    if (std::none_of(sections.begin(), sections.end(),
                     [&](const IniDocument::Section& s) { return s.name == section; }))
        return;
    file.doc.removeSection(section);
    file.dirty = true;
}

bool IniStore::write(const std::string& name, Cached& file) {
    const auto path = folder_ / name;
    if (file.unreadable || !writeFileAtomically(path, file.doc.serialise())) return false;
    file.dirty = false;
    file.stamp = stampOf(path);
    if (std::find(unsynced_.begin(), unsynced_.end(), path) == unsynced_.end()) unsynced_.push_back(path);
    return true;
}

bool IniStore::unreadable(const std::string& name) const {
    auto it = files_.find(name);
    return it != files_.end() && it->second.unreadable;
}

bool IniStore::close() {
    if (!open_) return true;
    open_ = false;
    Cached& file = files_.at(current_);
    return !file.dirty || write(current_, file);
}

bool IniStore::keepCopy(const std::string& name, const std::string& copyName) {
    if (!validFileName(name) || !validFileName(copyName) || name == copyName) return false;
    std::optional<std::string> contents;
    auto it = files_.find(name);
    if (it != files_.end() && it->second.loaded && !it->second.unreadable) contents = it->second.doc.serialise();
    else contents = readWholeFile(folder_ / name);
    if (!contents) return !stampOf(folder_ / name).exists;
    const auto copy = folder_ / copyName;
    if (!writeFileAtomically(copy, *contents)) return false;
    syncFileAndFolder(copy);
    return true;
}

void IniStore::makeDurable() {
    for (auto& [name, file] : files_) {
        // An open file may be half way through its changes; its close writes it.
        if (file.dirty && !(open_ && name == current_)) write(name, file);
    }
    for (const auto& path : unsynced_) syncFileAndFolder(path);
    unsynced_.clear();
}

std::string IniStore::formatNumber(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<double> IniStore::parseNumber(const std::string& text) {
    std::string_view s = trim(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    double value = 0;
    auto result = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (result.ec != std::errc{} || result.ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace ew
