/*
 * Makes the random decisions of a claim: what a tap yields and where the rocks stand. Both
 * functions work only from their arguments and return their result, leaving counting, saving and
 * creating objects to the caller.
 */
#include "supply/mining_rolls.h"

namespace ew::mines {

TapYield rollTap(Random& random, const MineRow& mine, double pick, bool minedGemBefore, bool sure) {
    TapYield y;
    long long oreRoll = random.integer(0, 99);
    // The roll is drawn first and then replaced, so a sure tap uses up as many ore draws as any
    // other.
    if (sure) oreRoll = 0;
    // With base 20, 5 per pick and pick 2 the limit is 30, so rolls 0 to 29 give ore.
    if (oreRoll < mine.oreBase + mine.orePerPick * pick) {
        const long long kinds = static_cast<long long>(mine.kinds.size());
        const long long kind = kinds > 1 ? random.integer(0, kinds - 1) : 0;
        y.oreQuality = mine.kinds[static_cast<std::size_t>(kind)];
    }
    const long long gemNumber = minedGemBefore ? static_cast<long long>(mine.gemNumber) : 100;
    // Both ends are included: before the first gem, pick 2 wins on 0, 1 and 2 out of 101 values.
    y.gem = random.integer(0, gemNumber) <= pick;
    return y;
}

namespace {

bool overlaps(double ax, double ay, double aw, double ah, double bx, double by, double bw, double bh) {
    // The comparisons are strict, so boxes that only share an edge do not overlap.
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

bool standsClear(const RockPlacement& p, const std::vector<Wall>& walls, const std::vector<Centre>& placed,
                 Centre c) {
    const double left = c.x - p.rockW / 2, top = c.y - p.rockH / 2;
    // Partly off the screen counts as on a wall: a rock always shows whole.
    if (left < 0 || top < 0 || left + p.rockW > p.screenW || top + p.rockH > p.screenH) return false;
    for (const Wall& w : walls)
        if (overlaps(left, top, p.rockW, p.rockH, w.x, w.y, w.w, w.h)) return false;
    for (const Centre& o : placed)
        if (overlaps(left, top, p.rockW, p.rockH, o.x - p.rockW / 2, o.y - p.rockH / 2, p.rockW, p.rockH))
            return false;
    return true;
}

}  // namespace

std::vector<Centre> placeRocks(Random& random, const RockPlacement& p, const std::vector<Wall>& walls,
                               int* restarts) {
    std::vector<Centre> placed;
    if (restarts) *restarts = 0;
    while (static_cast<int>(placed.size()) < p.rocks) {
        // With the default sizes this corner puts the rock's left edge at -55, so it always fails
        // and each rock jumps at least once.
        Centre c{0, 0};
        int moves = p.movesPerRock;
        bool stood = true;
        while (!standsClear(p, walls, placed, c)) {
            // The move is spent before the jump: 30 moves allow 29 points, each tested by the
            // loop.
            if (--moves <= 0) {
                stood = false;
                break;
            }
            // Only points that keep the whole rock on the screen are drawn.
            c = {random.real(p.rockW / 2, p.screenW - p.rockW / 2), random.real(p.rockH / 2, p.screenH - p.rockH / 2)};
        }
        if (stood) {
            placed.push_back(c);
        } else {
            // Earlier rocks may be what blocks this one, so all are dropped. The walls must leave
            // room for every rock, as the loop ends only when all stand.
            placed.clear();
            if (restarts) ++*restarts;
        }
    }
    return placed;
}

}  // namespace ew::mines
