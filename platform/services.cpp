#include "platform/services.h"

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

}  // namespace ew
