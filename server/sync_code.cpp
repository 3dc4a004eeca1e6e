/*
 * Draws codes and ids from OpenSSL's random source and turns codes into hashes. newCode gives the
 * dashed form, while codeHash hashes exactly the bytes it gets, so a code has to pass through
 * normalisedCode first, whether just made or typed in. Otherwise the same code with and without
 * its dashes would give two different hashes.
 */
#include "server/sync_code.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

namespace ew::server {

namespace {

constexpr std::string_view Alphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
// newCode indexes this with five bits, 0 to 31, so the size must stay 32.
static_assert(Alphabet.size() == 32);

template <std::size_t N>
std::array<unsigned char, N> randomBytes() {
    std::array<unsigned char, N> b{};
    // A failure throws, so a buffer still holding its initial zeros is never returned as random.
    if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1)
        throw std::runtime_error("the system's random source failed");
    return b;
}

std::string hex(const unsigned char* data, std::size_t n) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        s += digits[data[i] >> 4];
        s += digits[data[i] & 15];
    }
    return s;
}

}  // namespace

std::string newCode() {
    // Each byte gives one symbol from its low five bits: 32 divides 256, so
    // every symbol is equally likely.
    const auto bytes = randomBytes<CodeSymbols>();
    std::string code;
    for (int i = 0; i < CodeSymbols; ++i) {
        if (i > 0 && i % 4 == 0) code += '-';
        code += Alphabet[bytes[i] & 31];
    }
    return code;
}

std::optional<std::string> normalisedCode(std::string_view typed) {
    // Bounds the work on long input; 112 characters still leave ample room for separators.
    if (typed.size() > 4 * CodeSymbols) return std::nullopt;
    std::string code;
    for (char c : typed) {
        if (c == ' ' || c == '-') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (Alphabet.find(c) == std::string_view::npos) return std::nullopt;
        code += c;
    }
    if (code.size() != CodeSymbols) return std::nullopt;
    return code;
}

std::string codeHash(std::string_view normalised) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(normalised.data()), normalised.size(), digest);
    return hex(digest, sizeof digest);
}

bool sameHash(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads a.size() bytes from both, so the lengths must match first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string newPlayerId() {
    const auto bytes = randomBytes<16>();
    return hex(bytes.data(), bytes.size());
}

}  // namespace ew::server
