/*
 * Parses JSON text into PageJson values, gives access to them and writes them back as text.
 * Parsing is a recursive descent over one string view: each reader method moves a shared position
 * forward and returns false at the first error, which parse turns into a discarded value or the
 * end of the program. Writing walks the value recursively and appends to one string. Both
 * directions step through UTF-8 with the same decoder, so they agree on which bytes are malformed.
 * A value's type tag decides which of its fields counts, and accessors check it before they read.
 */
#include "web/json/page_json.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/detail/conversions/to_chars.hpp>

namespace ew {

namespace {

// Deeper documents are refused: the game writes none deeper than four, and
// a deep hostile one would otherwise overflow the page's stack while freed.
constexpr int MaxDepth = 512;

// The code point of s at i and its length in bytes; or, where the bytes make
// none (a byte that cannot start one, an overlong form, a surrogate, past
// U+10FFFF), bad and the bytes to leave behind: a lead byte alone is one, a
// started sequence stops before the byte that broke it, which starts anew,
// or at the end of s.
struct Utf8Step {
    std::size_t length = 0;
    std::uint32_t codepoint = 0;
    bool bad = false;
};
// Needs i < s.size(). The lead byte gives the number of bytes to follow and the top bits, then
// each further byte adds six: E2 82 AC starts with 2, becomes 0x82 and ends as U+20AC with length
// 3.
Utf8Step utf8At(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return {1, b};
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    std::uint32_t cp = 0;
    // C0 and C1 are left out as leads because they could only start overlong forms. For E0, ED, F0
    // and F4 the range of the second byte is narrowed instead, which shuts out overlong forms,
    // surrogates and values past U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF) need = 1, cp = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) need = 2, cp = b & 0x0F, lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
    else if (b >= 0xF0 && b <= 0xF4) need = 3, cp = b & 0x07, lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
    else return {1, 0, true};
    for (std::size_t k = 1; k <= need; ++k) {
        if (i + k >= s.size()) return {k, 0, true};
        const auto c = static_cast<unsigned char>(s[i + k]);
        // In E2 82 41 the 41 fails at k = 2, so two bytes are given up and the 41 is read next as
        // a letter of its own.
        if (c < lo || c > hi) return {k, 0, true};
        cp = (cp << 6) | (c & 0x3F);
        // Only the second byte has a narrowed range; later ones take any continuation byte.
        lo = 0x80, hi = 0xBF;
    }
    return {need + 1, cp};
}

// The mask keeps the number to four digits, so the escape and its closing NUL take 7 of the 8
// bytes.
void hex4(std::string& out, unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", v & 0xFFFF);
    out += buf;
}

// The library's escapes; a byte that makes no code point is replaced by
// U+FFFD (replace), left out (ignore) or ends the program (strict, where the
// library throws).
void writeString(std::string& out, std::string_view s, bool ascii, PageJson::error_handler_t handler) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Step step = utf8At(s, i);
        if (step.bad) {
            if (handler == PageJson::error_handler_t::strict) std::abort();  // where the library throws
            // One mark stands for the whole broken step, not for each byte: E2 82 41 is written as
            // one U+FFFD and an A. With ignore nothing is added and the loop just moves on.
            if (handler == PageJson::error_handler_t::replace) out += ascii ? "\\ufffd" : "\xEF\xBF\xBD";
            i += step.length;
            continue;
        }
        const std::uint32_t cp = step.codepoint;
        switch (cp) {
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default:
                // Control characters are escaped in either mode, as JSON forbids them raw in a
                // string; ascii adds everything from DEL upwards.
                if (cp <= 0x1F || (ascii && cp >= 0x7F)) {
                    if (cp <= 0xFFFF) {
                        hex4(out, cp);
                    } else {
                        // Past U+FFFF the escape is a surrogate pair. 0xD7C0 is 0xD800 less 0x40,
                        // which takes off the 0x10000 offset after the shift: U+1F600 gives 0xD7C0
                        // + 0x7D = D83D and 0xDC00 + 0x200 = DE00.
                        hex4(out, 0xD7C0u + (cp >> 10));
                        hex4(out, 0xDC00u + (cp & 0x3FF));
                    }
                } else {
                    out.append(s.substr(i, step.length));
                }
        }
        i += step.length;
    }
    out += '"';
}

}  // namespace

// Reads a JSON text as the library does: RFC 8259 strictly, a UTF-8 byte
// order mark skipped, whole numbers kept as integers where they fit, the last
// of repeated keys kept, numbers past a double's range refused.
class PageJsonReader {
public:
    // Keeps a view, not a copy, so the text must outlive the reader.
    explicit PageJsonReader(std::string_view text) : t_(text) {}

    bool read(PageJson& out) {
        // The library ends the text at a NUL byte (one inside a string would be
        // refused there anyway, as a control character).
        t_ = t_.substr(0, t_.find('\0'));
        if (t_.substr(0, 1) == "\xEF" && t_.substr(0, 3) != "\xEF\xBB\xBF") return false;
        if (t_.substr(0, 3) == "\xEF\xBB\xBF") p_ = 3;
        // On failure out may be left half built; parse replaces it.
        if (!value(out, 0)) return false;
        space();
        // Only whitespace may follow the one value, so "1 2" is refused here.
        return p_ == t_.size();
    }

private:
    void space() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r')) ++p_;
    }
    // Moves on only when the whole word matches. Near the end substr gives a shorter piece, which
    // then fails to match.
    bool literal(std::string_view word) {
        if (t_.substr(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }
    // Picks the reader by the first character. Depth counts open containers, not plain values, and
    // whatever is not recognised falls to number, which refuses it.
    bool value(PageJson& out, int depth) {
        space();
        if (p_ >= t_.size()) return false;
        switch (t_[p_]) {
            case '{': return object(out, depth + 1);
            case '[': return array(out, depth + 1);
            case '"':
                out.type_ = PageJson::Type::String;
                return string(out.s_);
            case 't': out = true; return literal("true");
            case 'f': out = false; return literal("false");
            case 'n': out = nullptr; return literal("null");
            default: return number(out);
        }
    }
    bool object(PageJson& out, int depth) {
        // The outermost container has depth 1, so 512 nested ones pass and the 513th is refused
        // before it is read.
        if (depth > MaxDepth) return false;
        out = PageJson::object();
        ++p_;
        space();
        // The empty object is settled before the loop, since after a comma a key is required:
        // {"a":1,} fails at the closing brace.
        if (p_ < t_.size() && t_[p_] == '}') return ++p_, true;
        for (;;) {
            space();
            std::string key;
            if (p_ >= t_.size() || t_[p_] != '"' || !string(key)) return false;
            space();
            if (p_ >= t_.size() || t_[p_++] != ':') return false;
            // A fresh value for each member, because string appends to the text already in the
            // value it is given.
            PageJson v;
            if (!value(v, depth)) return false;
            (*out.o_)[key] = std::move(v);
            space();
            if (p_ >= t_.size()) return false;
            const char c = t_[p_++];
            if (c == '}') return true;
            if (c != ',') return false;
        }
    }
    bool array(PageJson& out, int depth) {
        if (depth > MaxDepth) return false;
        out = PageJson::array();
        ++p_;
        space();
        // As with objects, a closing bracket without an element is taken only here; in [1,] it
        // reaches number and fails.
        if (p_ < t_.size() && t_[p_] == ']') return ++p_, true;
        for (;;) {
            PageJson v;
            if (!value(v, depth)) return false;
            out.a_.push_back(std::move(v));
            space();
            if (p_ >= t_.size()) return false;
            const char c = t_[p_++];
            if (c == ']') return true;
            if (c != ',') return false;
        }
    }
    // Reads exactly four hex digits of either case, most significant first: 00e9 gives 0xE9.
    bool hex(std::uint32_t& v) {
        if (p_ + 4 > t_.size()) return false;
        v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = t_[p_++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= c - '0';
            else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v |= c - 'A' + 10;
            else return false;
        }
        return true;
    }
    // Encodes a code point as one to four bytes of UTF-8: U+00E9 becomes C3 A9. The caller has
    // already refused lone surrogates, and the highest pair gives U+10FFFF, so four bytes are
    // enough.
    static void append(std::string& s, std::uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // Starts on the opening quote and ends just past the closing one. Text is appended to out, so
    // callers pass an empty string.
    bool string(std::string& out) {
        ++p_;
        for (;;) {
            if (p_ >= t_.size()) return false;
            const auto c = static_cast<unsigned char>(t_[p_]);
            if (c == '"') return ++p_, true;
            if (c < 0x20) return false;
            if (c == '\\') {
                if (++p_ >= t_.size()) return false;
                const char e = t_[p_++];
                std::uint32_t cp = 0;
                switch (e) {
                    case '"': out += '"'; break;
                    case '\\': out += '\\'; break;
                    case '/': out += '/'; break;
                    case 'b': out += '\b'; break;
                    case 'f': out += '\f'; break;
                    case 'n': out += '\n'; break;
                    case 'r': out += '\r'; break;
                    case 't': out += '\t'; break;
                    case 'u':
                        if (!hex(cp)) return false;
                        if (cp >= 0xD800 && cp <= 0xDBFF) {
                            std::uint32_t low = 0;
                            // A high surrogate must be followed at once by an escaped low one.
                            // D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
                            if (!literal("\\u") || !hex(low) || low < 0xDC00 || low > 0xDFFF) return false;
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                            // A low surrogate without a high one before it makes no code point.
                            return false;
                        }
                        append(out, cp);
                        break;
                    default: return false;
                }
                continue;
            }
            // Raw bytes are copied a whole code point at a time; malformed UTF-8 fails the parse
            // here, whereas writeString can replace or skip it.
            const Utf8Step step = utf8At(t_, p_);
            if (step.bad) return false;
            out.append(t_.substr(p_, step.length));
            p_ += step.length;
        }
    }
    // False when there is no digit at all, which refuses "1.", "1e" and a lone minus.
    bool digits() {
        const std::size_t from = p_;
        while (p_ < t_.size() && t_[p_] >= '0' && t_[p_] <= '9') ++p_;
        return p_ > from;
    }
    bool number(PageJson& out) {
        const std::size_t from = p_;
        const bool negative = t_[p_] == '-';
        if (negative) ++p_;
        if (p_ >= t_.size()) return false;
        // A leading zero stands alone. In "01" the 1 is left unread, and the caller then refuses
        // it because no comma, closing bracket or end of text follows.
        if (t_[p_] == '0') ++p_;
        else if (!digits()) return false;
        // A fraction or exponent makes the number a Float even when its value is whole, as in 1.0
        // or 1e2.
        bool whole = true;
        if (p_ < t_.size() && t_[p_] == '.') {
            ++p_;
            if (!digits()) return false;
            whole = false;
        }
        if (p_ < t_.size() && (t_[p_] == 'e' || t_[p_] == 'E')) {
            ++p_;
            if (p_ < t_.size() && (t_[p_] == '+' || t_[p_] == '-')) ++p_;
            if (!digits()) return false;
            whole = false;
        }
        // The strto functions need a closing NUL, which the view does not promise.
        const std::string token(t_.substr(from, p_ - from));
        if (whole) {
            // Cleared first, since strtoll and strtoull set errno on overflow but do not reset it
            // on success. A whole number that overflows goes on to strtod: 18446744073709551616 is
            // one past the unsigned range and becomes a Float.
            errno = 0;
            if (negative) {
                const long long v = std::strtoll(token.c_str(), nullptr, 10);
                if (errno == 0) return out = static_cast<std::int64_t>(v), true;
            } else {
                const unsigned long long v = std::strtoull(token.c_str(), nullptr, 10);
                if (errno == 0) return out = static_cast<std::uint64_t>(v), true;
            }
        }
        out = std::strtod(token.c_str(), nullptr);
        return std::isfinite(out.d_);  // a number past the double's range is refused
    }

    std::string_view t_;
    std::size_t p_ = 0;
};

// The list counts as an object only if every element is an array of two whose first is a string. A
// list of such pairs meant as an array must therefore be built with array() and push_back. A
// repeated key keeps its last value.
PageJson::PageJson(std::initializer_list<PageJson> list) {
    bool pairs = true;
    for (const PageJson& e : list) pairs = pairs && e.is_array() && e.a_.size() == 2 && e.a_[0].is_string();
    if (pairs) {
        *this = object();
        for (const PageJson& e : list) (*o_)[e.a_[0].s_] = e.a_[1];
    } else {
        type_ = Type::Array;
        a_.assign(list.begin(), list.end());
    }
}

// A deep copy: the map is cloned because each value owns its own. Values that are not objects have
// no map to clone.
PageJson::PageJson(const PageJson& o)
    : type_(o.type_), b_(o.b_), i_(o.i_), u_(o.u_), d_(o.d_), s_(o.s_), a_(o.a_),
      o_(o.o_ ? std::make_unique<Object>(*o.o_) : nullptr) {}

// The argument is taken by value, so it is already separate when the old contents go. That lets a
// value be assigned from one of its own children.
PageJson& PageJson::operator=(PageJson o) noexcept {
    type_ = o.type_;
    b_ = o.b_;
    i_ = o.i_;
    u_ = o.u_;
    d_ = o.d_;
    s_ = std::move(o.s_);
    a_ = std::move(o.a_);
    o_ = std::move(o.o_);
    return *this;
}

// The map is made at once because size, find and write follow o_ on the strength of the type
// alone.
PageJson PageJson::object() {
    PageJson j;
    j.type_ = Type::Object;
    j.o_ = std::make_unique<Object>();
    return j;
}

PageJson PageJson::array() {
    PageJson j;
    j.type_ = Type::Array;
    return j;
}

// The second and fourth parameters are accepted but have no effect: no callback is run and
// comments are refused like other stray text.
PageJson PageJson::parse(std::string_view text, std::nullptr_t, bool allowExceptions, bool) {
    PageJson out;
    if (PageJsonReader(text).read(out)) return out;
    if (allowExceptions) std::abort();  // where the library throws
    out = PageJson();
    out.type_ = Type::Discarded;
    return out;
}

void PageJson::wrongType() { std::abort(); }

const std::string& PageJson::string() const {
    if (type_ != Type::String) wrongType();
    return s_;
}

bool PageJson::boolean() const {
    if (type_ != Type::Boolean) wrongType();
    return b_;
}

// A string counts as 1 whatever its length, as do numbers, booleans and a discarded value.
std::size_t PageJson::size() const {
    switch (type_) {
        case Type::Null: return 0;
        case Type::Object: return o_->size();
        case Type::Array: return a_.size();
        default: return 1;
    }
}

// True for null and for containers with nothing in them, but false for an empty string, whose size
// is 1.
bool PageJson::empty() const { return size() == 0; }

// Any other kind answers false rather than ending the program.
bool PageJson::contains(std::string_view key) const { return is_object() && o_->count(std::string(key)) > 0; }

// The fallback covers a missing key only; a key that holds something other than a string ends the
// program through string().
std::string PageJson::value(std::string_view key, const char* fallback) const {
    if (!is_object()) wrongType();
    const auto it = o_->find(std::string(key));
    return it == o_->end() ? fallback : it->second.string();
}

// Null turns into an object and a missing key is added as null, so j["a"]["b"] = 1 builds both
// levels from an empty value.
PageJson& PageJson::operator[](const std::string& key) {
    if (is_null()) *this = object();
    if (!is_object()) wrongType();
    return (*o_)[key];
}

// Reading adds nothing: a missing key gives a shared null. Unlike the other overload, this one
// does not accept null as an object.
const PageJson& PageJson::operator[](const std::string& key) const {
    static const PageJson none;
    if (!is_object()) wrongType();
    const auto it = o_->find(key);
    return it == o_->end() ? none : it->second;
}

// Null turns into an array first. As v is its own copy, an element of this same array can be
// pushed even if the vector has to move.
void PageJson::push_back(PageJson v) {
    if (is_null()) *this = array();
    if (!is_array()) wrongType();
    a_.push_back(std::move(v));
}

// For kinds other than objects and arrays both begin and end are default iterators, which compare
// equal, so a loop over them does nothing.
PageJson::const_iterator PageJson::begin() const {
    const_iterator it;
    if (is_object()) {
        it.inObject_ = true;
        it.o_ = o_->begin();
    } else if (is_array()) {
        it.a_ = a_.data();
    }
    return it;
}

PageJson::const_iterator PageJson::end() const {
    const_iterator it;
    if (is_object()) {
        it.inObject_ = true;
        it.o_ = o_->end();
    } else if (is_array()) {
        it.a_ = a_.data() + a_.size();
    }
    return it;
}

// A missing key gives the map's end, which equals end(), so callers compare with end() in either
// case.
PageJson::const_iterator PageJson::find(std::string_view key) const {
    if (!is_object()) return end();
    const_iterator it;
    it.inObject_ = true;
    it.o_ = o_->find(std::string(key));
    return it;
}

const PageJson::Object& PageJson::items() const {
    static const Object none;
    return is_object() ? *o_ : none;
}

// A negative indent writes everything on one line; 0 still breaks lines but adds no indentation.
std::string PageJson::dump(int indent, char indentChar, bool ascii, error_handler_t handler) const {
    std::string out;
    write(out, indent, indentChar, ascii, handler, 0);
    return out;
}

// Level is the depth of this value. With indent 2, the 1 in {"a":[1]} is at level 2 and stands
// after four spaces, while its closing bracket returns to level 1 and two.
void PageJson::write(std::string& out, int indent, char c, bool ascii, error_handler_t handler, int level) const {
    const bool pretty = indent >= 0;
    const auto newline = [&](int l) {
        if (!pretty) return;
        out += '\n';
        out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(l), c);
    };
    switch (type_) {
        case Type::Null: out += "null"; return;
        case Type::Discarded: out += "<discarded>"; return;
        case Type::Boolean: out += b_ ? "true" : "false"; return;
        case Type::Integer: out += std::to_string(i_); return;
        case Type::Unsigned: out += std::to_string(u_); return;
        case Type::String: writeString(out, s_, ascii, handler); return;
        case Type::Float: {
            // JSON has no form for infinity or NaN.
            if (!std::isfinite(d_)) {
                out += "null";
                return;
            }
            char buf[64];
            // The library's to_chars writes no closing NUL, so the returned end marks the length.
            // It writes a whole double as 1.0, which is read back as a Float.
            char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, d_);
            out.append(buf, end);
            return;
        }
        case Type::Array:
            if (a_.empty()) {
                out += "[]";
                return;
            }
            out += '[';
            for (std::size_t k = 0; k < a_.size(); ++k) {
                if (k) out += ',';
                newline(level + 1);
                a_[k].write(out, indent, c, ascii, handler, level + 1);
            }
            newline(level);
            out += ']';
            return;
        case Type::Object:
            if (o_->empty()) {
                out += "{}";
                return;
            }
            out += '{';
            bool first = true;
            // The map iterates in key order, so the output does not depend on the order of
            // insertion.
            for (const auto& [k, v] : *o_) {
                if (!first) out += ',';
                first = false;
                newline(level + 1);
                // Keys take the same escapes and bad byte handling as string values.
                writeString(out, k, ascii, handler);
                out += pretty ? ": " : ":";
                v.write(out, indent, c, ascii, handler, level + 1);
            }
            newline(level);
            out += '}';
            return;
    }
}

}  // namespace ew
