/*
 * Finds rows of the catalogue tables and derives sharpening figures and smelting times from them.
 * gradeMinimum and edgeCap scale a hit count by a grade's factor; setBarTimes is the one function
 * here that writes to the game state.
 */
#include "core/catalogue.h"

#include <algorithm>
#include <cmath>

namespace ew::catalogue {

namespace {
// Points into the table itself, which has static storage, so the result stays valid for the whole
// run.
template <class Table, class Pred>
auto* findIn(const Table& table, Pred pred) {
    auto it = std::find_if(table.begin(), table.end(), pred);
    return it == table.end() ? nullptr : &*it;
}
}  // namespace

const WeaponType* typeByCode(std::string_view code) {
    return findIn(types, [&](const WeaponType& t) { return t.code == code; });
}
const WeaponType* typeByNumber(int number) {
    return findIn(types, [&](const WeaponType& t) { return t.number == number; });
}
const Metal* metalByCode(std::string_view code) {
    return findIn(metals, [&](const Metal& m) { return m.code == code; });
}
const Metal* metalByQuality(int quality) {
    return findIn(metals, [&](const Metal& m) { return m.quality == quality; });
}
const GradeInfo* gradeByQuality(int quality) {
    return findIn(grades, [&](const GradeInfo& g) { return g.quality == quality; });
}
const GradeInfo* gradeByLetter(std::string_view letter) {
    return findIn(grades, [&](const GradeInfo& g) { return g.letter == letter; });
}
const StoneInfo* stoneByLevel(int level) {
    return findIn(stones, [&](const StoneInfo& s) { return s.level == level; });
}

// Iron, quality 3, gives 10 + 9 = 19.
double hitsPerEdge(double q) { return 10 + q * q; }

double gradeMinimum(int gradeQuality, double edges, double hits) {
    const GradeInfo* g = gradeByQuality(gradeQuality);
    return g ? g->minimumFactor * edges * hits : 0;
}

double edgeCap(int gradeQuality, double hits) {
    // Stops at AA so that the look-up still finds a row. Grade C (2) with 19 hits takes B's factor
    // 9 and gives 171; AA (8) takes its own 64.
    const int next = std::min(gradeQuality + 1, MaxGradeQuality);
    const GradeInfo* g = gradeByQuality(next);
    return g ? g->minimumFactor * hits : hits;
}

void setBarTimes(GameState& gs) {
    // Keeps the row index inside barMinutes: level 0 reads row 0, level 7 reads row 4, and 2.9 is
    // cut to level 2, row 1.
    const int level = std::clamp(static_cast<int>(gs.Furnace), 1, FurnaceLevels);
    for (std::size_t m = 0; m < barTimeFields.size(); ++m)
        gs.*barTimeFields[m] = barMinutes[level - 1][m];
}

}  // namespace ew::catalogue
