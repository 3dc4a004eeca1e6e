#pragma once

namespace ew::groups {

// What an object is, said by the runtime groups it joins, so that core's
// boxes and buttons treat the objects of every subsystem alike without
// knowing their kinds.

// A box's frame: while one is up, closing another box leaves the screen silenced.
inline constexpr const char* BoxFrame = "boxFrame";
// Removed when a box's OK, Cancel, gem OK or information OK closes it.
inline constexpr const char* ClosedByOk = "closedByOk";
inline constexpr const char* ClosedByCancel = "closedByCancel";
inline constexpr const char* ClosedByGemOk = "closedByGemOk";
inline constexpr const char* ClosedByInfoOk = "closedByInfoOk";
// Silenced by every box; the items of a shop or a choice screen.
inline constexpr const char* Items = "shoppyButtons";
// Silenced, with the items, while an information box is up.
inline constexpr const char* SilencedByPage = "silencedByPage";
// The anvil's own controls, woken when the tutorial leads off the anvil.
inline constexpr const char* SmithWork = "smithWork";

}  // namespace ew::groups
