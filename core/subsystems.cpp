#include "core/subsystems.h"

#include "forge/forge.h"

namespace ew {

namespace {
const Subsystem installed[] = {
    {"forge", installForge},
};
}  // namespace

std::span<const Subsystem> installedSubsystems() { return installed; }

}  // namespace ew
