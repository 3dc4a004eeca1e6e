/*
 * Keeps a constant table pairing each subsystem's name with its install function, and hands it out
 * as a span.
 */
#include "core/subsystems.h"

#include "forge/forge.h"
#include "market/market.h"
#include "supply/supply.h"

namespace ew {

namespace {
const Subsystem installed[] = {
    {"forge", installForge},
    {"market", installMarket},
    {"supply", installSupply},
};
}  // namespace

std::span<const Subsystem> installedSubsystems() { return installed; }

}  // namespace ew
