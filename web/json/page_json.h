#pragma once
// The web page's JSON value: the part of the host's JSON library that the
// game uses, reading and writing the same texts byte for byte (sorted keys, the
// same layouts, escapes, number forms and replacement of bad UTF-8), at a
// fraction of its size in the download. web/json/nlohmann/json.hpp puts it
// under the library's name for the page's build only; tests/page_json_test.cpp
// holds it to the library.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ew {

class PageJson {
public:
    using Object = std::map<std::string, PageJson>;
    using Array = std::vector<PageJson>;
    enum class error_handler_t { strict, replace, ignore };

    PageJson() = default;
    PageJson(std::nullptr_t) {}
    PageJson(bool b) : type_(Type::Boolean), b_(b) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    PageJson(T n) {
        if constexpr (std::is_signed_v<T>) {
            type_ = Type::Integer;
            i_ = n;
        } else {
            type_ = Type::Unsigned;
            u_ = n;
        }
    }
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    PageJson(T d) : type_(Type::Float), d_(static_cast<double>(d)) {}
    PageJson(const char* s) : type_(Type::String), s_(s) {}
    PageJson(std::string s) : type_(Type::String), s_(std::move(s)) {}
    PageJson(std::string_view s) : type_(Type::String), s_(s) {}
    template <class V>
    PageJson(const std::vector<V>& list) : type_(Type::Array) {
        for (const V& v : list) a_.emplace_back(v);
    }
    template <class V, class C>
    PageJson(const std::map<std::string, V, C>& map) : type_(Type::Object), o_(std::make_unique<Object>()) {
        for (const auto& [k, v] : map) o_->emplace(k, PageJson(v));
    }
    // {{"key", value}, ...} is an object, any other list an array.
    PageJson(std::initializer_list<PageJson> list);
    PageJson(const PageJson& other);
    PageJson(PageJson&&) noexcept = default;
    PageJson& operator=(PageJson other) noexcept;
    ~PageJson() = default;

    static PageJson object();
    static PageJson array();
    // A value that is not one (is_discarded) when the text is not JSON.
    static PageJson parse(std::string_view text, std::nullptr_t = nullptr, bool allow_exceptions = true,
                          bool ignore_comments = false);

    std::string dump(int indent = -1, char indent_char = ' ', bool ensure_ascii = false,
                     error_handler_t handler = error_handler_t::strict) const;

    bool is_null() const { return type_ == Type::Null; }
    bool is_object() const { return type_ == Type::Object; }
    bool is_array() const { return type_ == Type::Array; }
    bool is_string() const { return type_ == Type::String; }
    bool is_boolean() const { return type_ == Type::Boolean; }
    bool is_number() const { return type_ == Type::Integer || type_ == Type::Unsigned || type_ == Type::Float; }
    bool is_number_integer() const { return type_ == Type::Integer || type_ == Type::Unsigned; }
    bool is_number_unsigned() const { return type_ == Type::Unsigned; }
    bool is_number_float() const { return type_ == Type::Float; }
    bool is_discarded() const { return type_ == Type::Discarded; }

    // A string as std::string, a bool as bool, any number cast to a number
    // type as the library casts it; anything else is a fault in the caller and
    // ends the program (where the library throws).
    template <class T>
    T get() const {
        if constexpr (std::is_same_v<T, std::string>) {
            return string();
        } else if constexpr (std::is_same_v<T, bool>) {
            return boolean();
        } else {
            static_assert(std::is_arithmetic_v<T>);
            switch (type_) {
                case Type::Integer: return static_cast<T>(i_);
                case Type::Unsigned: return static_cast<T>(u_);
                case Type::Float: return static_cast<T>(d_);
                default: wrongType();
            }
        }
    }
    operator std::string() const { return string(); }

    std::size_t size() const;
    bool empty() const;
    bool contains(std::string_view key) const;
    std::string value(std::string_view key, const char* fallback) const;

    PageJson& operator[](const std::string& key);
    const PageJson& operator[](const std::string& key) const;
    PageJson& operator[](const char* key) { return (*this)[std::string(key)]; }
    const PageJson& operator[](const char* key) const { return (*this)[std::string(key)]; }
    void push_back(PageJson v);

    // The values of an object or the elements of an array.
    class const_iterator {
    public:
        const PageJson& operator*() const { return inObject_ ? o_->second : *a_; }
        const PageJson* operator->() const { return &**this; }
        const_iterator& operator++() {
            if (inObject_) ++o_;
            else ++a_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return inObject_ ? o_ == o.o_ : a_ == o.a_; }
        bool operator!=(const const_iterator& o) const { return !(*this == o); }

    private:
        friend class PageJson;
        bool inObject_ = false;
        Object::const_iterator o_{};
        const PageJson* a_ = nullptr;
    };
    const_iterator begin() const;
    const_iterator end() const;
    const_iterator find(std::string_view key) const;
    // An object's keys and values (structured bindings work); nothing for any
    // other kind.
    const Object& items() const;

private:
    enum class Type : std::uint8_t { Null, Object, Array, String, Boolean, Integer, Unsigned, Float, Discarded };
    [[noreturn]] static void wrongType();
    const std::string& string() const;
    bool boolean() const;
    void write(std::string& out, int indent, char indentChar, bool ascii, error_handler_t handler, int level) const;
    friend class PageJsonReader;

    Type type_ = Type::Null;
    bool b_ = false;
    std::int64_t i_ = 0;
    std::uint64_t u_ = 0;
    double d_ = 0;
    std::string s_;
    Array a_;
    std::unique_ptr<Object> o_;
};

}  // namespace ew
