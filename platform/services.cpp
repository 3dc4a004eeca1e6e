#include "platform/services.h"

#include <algorithm>
#include <cctype>

namespace ew {

std::optional<PlatformKind> platformKindFromName(const std::string& name) {
    if (name == "desktop") return PlatformKind::Desktop;
    if (name == "android") return PlatformKind::Android;
    if (name == "ios") return PlatformKind::Ios;
    return std::nullopt;
}

const char* platformKindName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Desktop: return "desktop";
        case PlatformKind::Android: return "android";
        case PlatformKind::Ios: return "ios";
    }
    return "desktop";
}

bool isWebAddress(const std::string& url) {
    std::string lower(url.size(), ' ');
    std::transform(url.begin(), url.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    // Spaces and control characters have no place in an address and could be
    // read as more than one argument by whatever opens it.
    const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
    return scheme && clean && url.size() > lower.find("//") + 2;
}

}  // namespace ew
