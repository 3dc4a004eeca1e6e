// What of the screen a frame must draw again. Each frame's drawing is a list
// of shapes, each with what it is (`key`, compared value by value) and the
// box of output pixels it may touch. Shapes that stay, in the same order,
// draw the same pixels; the boxes of those that came, went or changed are
// the damage: a pixel outside every such box is covered by the same shapes in
// the same order as before, so it stays as it is.
'use strict';
(() => {
  // How far ahead in the last frame a shape is looked for when one came or went.
  const LookAhead = 24;
  // Past this many boxes, their one enclosing box.
  const MostBoxes = 12;

  function sameValue(a, b) {
    if (a === b) return true;
    if (!ArrayBuffer.isView(a) && !Array.isArray(a)) return false;
    if (!ArrayBuffer.isView(b) && !Array.isArray(b)) return false;
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  function same(a, b) {
    if (a.key.length !== b.key.length) return false;
    for (let i = 0; i < a.key.length; ++i) if (!sameValue(a.key[i], b.key[i])) return false;
    return true;
  }

  const area = (b) => (b[2] - b[0]) * (b[3] - b[1]);
  const union = (a, b) => [Math.min(a[0], b[0]), Math.min(a[1], b[1]), Math.max(a[2], b[2]), Math.max(a[3], b[3])];

  // Boxes on whole pixels inside `within`, a pixel wider each way for the
  // antialiasing of their edges; ones close together become one.
  function tidy(boxes, within) {
    let list = [];
    for (const b of boxes) {
      const x0 = Math.max(within[0], Math.floor(b[0]) - 1), y0 = Math.max(within[1], Math.floor(b[1]) - 1);
      const x1 = Math.min(within[2], Math.ceil(b[2]) + 1), y1 = Math.min(within[3], Math.ceil(b[3]) + 1);
      if (x1 > x0 && y1 > y0) list.push([x0, y0, x1, y1]);
    }
    for (let joined = true; joined;) {
      joined = false;
      for (let i = 0; i < list.length && !joined; ++i) {
        for (let j = i + 1; j < list.length; ++j) {
          const u = union(list[i], list[j]);
          if (area(u) <= 1.25 * (area(list[i]) + area(list[j]))) {
            list[i] = u;
            list.splice(j, 1);
            joined = true;
            break;
          }
        }
      }
    }
    if (list.length > MostBoxes) list = [list.reduce(union)];
    return list;
  }

  // The boxes to draw again, on whole pixels within `within` ([x0, y0, x1, y1]).
  function damage(before, after, within) {
    const boxes = [];
    let i = 0, j = 0;
    while (i < after.length || j < before.length) {
      if (i < after.length && j < before.length && same(after[i], before[j])) {
        ++i, ++j;
        continue;
      }
      let found = -1;
      for (let k = j + 1; i < after.length && k < before.length && k <= j + LookAhead; ++k) {
        if (same(after[i], before[k])) {
          found = k;
          break;
        }
      }
      if (found >= 0) {
        while (j < found) boxes.push(before[j++].box);
      } else if (i < after.length) {
        boxes.push(after[i++].box);
      } else {
        boxes.push(before[j++].box);
      }
    }
    return tidy(boxes, within);
  }

  const meets = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];

  const api = { damage, meets, area };
  if (typeof window !== 'undefined') window.ewDamage = api;
  if (typeof module !== 'undefined') module.exports = api;
})();
