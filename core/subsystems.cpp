#include "core/subsystems.h"

#include "forge/forge.h"
#include "supply/supply.h"

namespace ew {

namespace {
const Subsystem installed[] = {
    {"forge", installForge},
    {"supply", installSupply},
};
}  // namespace

std::span<const Subsystem> installedSubsystems() { return installed; }

}  // namespace ew
