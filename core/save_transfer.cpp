/*
 * Turns the save file into a one-line code and back. exportCode gathers the stored keys into JSON
 * and encode wraps it with the mark and the checksum; readCode undoes those steps in reverse and
 * checks each entry against the key table. It changes no file: the caller hands its Import to
 * apply, and should do so only when the refusal is None, since a refused reading may hold the
 * entries read before the bad one.
 */
#include "core/save_transfer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "core/save_keys.h"
#include "platform/file_seal.h"

namespace ew::transfer {

namespace {

using nlohmann::json;

// A code far longer than any save is not read.
constexpr std::size_t MaxCode = 512 * 1024;
// What the file holds when it holds nothing under a key.
const std::string Missing = "\x01missing";
// A character's position is its six-bit value for both directions, so a new order would make codes
// already kept unreadable.
const std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Eight digits and the terminator; readCode counts on exactly eight, in lower case.
std::string hex(std::uint32_t v) {
    char out[9];
    std::snprintf(out, sizeof out, "%08x", v);
    return out;
}

// No "=" is added at the end. The byte 0x4D gives 19 and then its last two bits moved up to 16:
// "TQ".
std::string base64url(std::string_view data) {
    std::string out;
    std::uint32_t bits = 0;
    int held = 0;
    for (unsigned char b : data) {
        bits = (bits << 8) | b;
        held += 8;
        while (held >= 6) {
            held -= 6;
            out.push_back(Alphabet[(bits >> held) & 63]);
        }
    }
    if (held > 0) out.push_back(Alphabet[(bits << (6 - held)) & 63]);
    return out;
}

// Takes one spelling for each byte string: "TQ" is 0x4D, while "TR" leaves a bit set in the
// padding and is refused, as is a lone "T", whose six bits make no byte.
std::optional<std::string> fromBase64url(std::string_view text) {
    std::string out;
    std::uint32_t bits = 0;
    int held = 0;
    for (char ch : text) {
        const std::size_t v = Alphabet.find(ch);
        if (v == std::string_view::npos) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.push_back(static_cast<char>((bits >> held) & 0xFF));
        }
    }
    // Leftover bits are the padding of the last byte: fewer than a byte, all zero.
    if (held >= 6 || (bits & ((1u << held) - 1)) != 0) return std::nullopt;
    return out;
}

const SaveKey& descKey() { return *save::keyAt("Save", "Desc"); }

// The last cloud payload kept in the save: a text the cloud's reading takes
// (a load reads it through that reading again).
std::optional<cloud::Value> checkedDesc(const cloud::Value& v, PackedTime now) {
    const auto* text = std::get_if<std::string>(&v);
    if (!text || cloud::read(*text, now).kind == cloud::Reading::Kind::Unreadable) return std::nullopt;
    return v;
}

// A key the cloud never carries, of a text no vocabulary holds (the store's
// token of the last purchase credited): one short printable line.
bool plainLine(const SaveKey& k, const cloud::Value& v) {
    const auto* text = std::get_if<std::string>(&v);
    if (k.inCloud || !k.isText() || !text || text->size() > 200) return false;
    // Without the cast a signed char would make the bytes of UTF-8 letters negative, and such a
    // text would be refused.
    return std::all_of(text->begin(), text->end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
}

// A number as JSON: whole ones without a fraction, which keeps the code short.
json numberJson(double n) {
    // Below 9e15 a double holds whole numbers exactly and the cast cannot overflow; the size is
    // tested before the cast is made.
    if (n == std::floor(n) && std::fabs(n) < 9e15) return json(static_cast<std::int64_t>(n));
    return json(n);
}

}  // namespace

std::string exportCode(const SaveFile::Batch& file) {
    json doc = json::object();
    for (const SaveKey& k : save::keys()) {
        // A default no real text is expected to equal keeps a key stored with an empty text apart
        // from an absent one.
        const std::string raw = file.text(k, Missing);
        if (raw == Missing) continue;
        json& section = doc[std::string(k.section)];
        if (k.isText()) section[std::string(k.key)] = raw;
        else section[std::string(k.key)] = numberJson(file.number(k, -1));
    }
    // Bytes that are not UTF-8 are replaced; the default handler would throw and end the export.
    return encode(doc.dump(-1, ' ', false, json::error_handler_t::replace));
}

std::string encode(std::string_view text) {
    return std::string(Mark) + "." + hex(seal::crc32(text)) + "." + base64url(text);
}

std::string fileName(DateTime now) {
    const CalendarFields f = datetime::fields(now);
    char out[64];
    std::snprintf(out, sizeof out, "edgewright-%04d%02d%02d-%02d%02d%02d.txt", f.year, f.month, f.day, f.hour,
                  f.minute, f.second);
    return out;
}

Reading readCode(std::string_view given, PackedTime now) {
    Reading r;
    std::string text;
    // Takes one character past the limit at most, so a huge text is not copied whole. The mark is
    // judged before the length: an overlong text is NotOurs without it and Damaged with it.
    for (char c : given.substr(0, MaxCode + 1))
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') text.push_back(c);
    const std::string mark = std::string(Mark) + ".";
    if (text.compare(0, mark.size(), mark) != 0) {
        r.refusal = Reading::Refusal::NotOurs;
        return r;
    }
    // Set ahead of the checks, so that each bare return up to the next change of refusal means
    // Damaged.
    r.refusal = Reading::Refusal::Damaged;
    if (given.size() > MaxCode) return r;
    const std::size_t dot = text.find('.', mark.size());
    if (dot == std::string::npos || dot - mark.size() != 8) return r;
    const std::optional<std::string> body = fromBase64url(std::string_view(text).substr(dot + 1));
    if (!body || hex(seal::crc32(*body)) != text.substr(mark.size(), 8)) return r;
    // With exceptions off, bad JSON comes back as a discarded value, which is no object and fails
    // the next test.
    const json doc = json::parse(*body, nullptr, false);
    if (!doc.is_object()) return r;

    r.refusal = Reading::Refusal::NotOurs;
    for (const auto& [section, keys] : doc.items()) {
        if (!keys.is_object()) return r;
        for (const auto& [name, value] : keys.items()) {
            const SaveKey* k = save::keyAt(section, name);
            if (!k) return r;
            r.entry = section + " / " + name;
            std::optional<cloud::Value> v;
            if (value.is_string()) v = cloud::Value(value.get<std::string>());
            else if (value.is_number()) v = cloud::Value(value.get<double>());
            // A true, a null or a nested value has left v empty and falls through to BadEntry. The
            // others take one of three ways: Desc through the cloud's reading, a plain line as it
            // stands, the rest through checkedValue, whose result replaces v.
            if (v && k == &descKey()) v = checkedDesc(*v, now);
            else if (v && !plainLine(*k, *v)) v = cloud::checkedValue(*k, *v, now);
            if (!v) {
                r.refusal = Reading::Refusal::BadEntry;
                return r;
            }
            // Only the figures shown are raised to 0; the entry keeps its own number.
            if (const auto* n = std::get_if<double>(&*v)) {
                if (k == save::keyOf(&GameState::Renown)) r.save.renown = std::max(0.0, *n);
                if (k == save::keyOf(&GameState::Gold)) r.save.gold = std::max(0.0, *n);
                if (k->counted && *n == 1) ++r.save.unlocks;
            }
            // Moved last, because n points into v.
            r.save.entries.push_back({k, std::move(*v)});
        }
    }
    r.refusal = Reading::Refusal::None;
    r.entry.clear();
    return r;
}

void apply(SaveFile::Batch& file, const Import& save) {
    std::set<std::string_view> sections;
    for (const SaveKey& k : save::keys()) sections.insert(k.section);
    // All sections go before the first entry is written, or a later deletion could take fresh
    // entries with it. A key the code lacks stays absent and gets its default at the next load.
    for (std::string_view s : sections) file.deleteSection(s);
    for (const Entry& e : save.entries) {
        if (const auto* text = std::get_if<std::string>(&e.value)) file.put(*e.key, *text);
        else file.put(*e.key, std::get<double>(e.value));
    }
}

}  // namespace ew::transfer
