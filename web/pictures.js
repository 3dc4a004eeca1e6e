// Kept pictures of the page (web/picture_keeper.cpp): what the painter sends
// for one sprite is recorded, drawn once into an offscreen canvas just large
// enough for it, and copied from then on. Bounded in pixels, the least lately
// drawn going first.
'use strict';
window.ewPictures = (() => {
  const Methods = ['fillPath', 'fillGradient', 'fillRing', 'icon', 'text'];
  // About four phone screens' worth at pixel ratio 3.
  const BudgetPixels = 12e6;
  const LargestPixels = 3e6;
  const kept = new Map();  // id -> { canvas, x, y, pixels, used }
  let nextId = 1, pixels = 0, uses = 0;
  let recording = null, saved = null;

  function grow(r, x, y) {
    if (x < r.x0) r.x0 = x;
    if (y < r.y0) r.y0 = y;
    if (x > r.x1) r.x1 = x;
    if (y > r.y1) r.y1 = y;
  }

  // What each painter call covers, in output pixels, as it is recorded.
  const Cover = {
    fillPath(r, [xy]) { for (let i = 0; i < xy.length; i += 2) grow(r, xy[i], xy[i + 1]); },
    fillGradient(r, [xy]) { Cover.fillPath(r, [xy]); },
    fillRing(r, [xy]) { Cover.fillPath(r, [xy]); },
    icon(r, [, px, t]) {
      for (const [u, v] of [[-0.5, -0.5], [0.5, -0.5], [-0.5, 0.5], [0.5, 0.5]])
        grow(r, t[4] + (t[0] * u + t[2] * v) * px, t[5] + (t[1] * u + t[3] * v) * px);
    },
    text(r, args) {
      const b = ewPage.textBox(...args.slice(0, 8));
      grow(r, b[0], b[1]);
      grow(r, b[2], b[3]);
    },
  };

  function record(name, args) {
    if (name === 'icon' && !ewPage.hasIcon(args[0])) {
      recording.live = true;
      return name === 'icon' ? false : undefined;
    }
    // The painter's points live in the wasm heap, reused by the next call.
    const copy = args.map((a) => (ArrayBuffer.isView(a) ? a.slice() : Array.isArray(a) ? [...a] : a));
    Cover[name](recording, copy);
    recording.ops.push([name, copy]);
    return name === 'icon' ? true : undefined;
  }

  function evict(room) {
    while (pixels + room > BudgetPixels && kept.size) {
      let oldest = null;
      for (const [id, p] of kept) if (!oldest || p.used < oldest[1].used) oldest = [id, p];
      drop(oldest[0]);
    }
  }

  function drop(id) {
    const p = kept.get(id);
    if (!p) return;
    pixels -= p.pixels;
    kept.delete(id);
  }

  return {
    begin() {
      recording = { ops: [], live: false, x0: Infinity, y0: Infinity, x1: -Infinity, y1: -Infinity };
      saved = {};
      for (const m of Methods) {
        saved[m] = ewPage[m];
        ewPage[m] = (...args) => record(m, args);
      }
    },
    // The new picture's id, or 0 when it is to be drawn live.
    end() {
      for (const m of Methods) ewPage[m] = saved[m];
      const r = recording;
      recording = saved = null;
      if (r.live || !r.ops.length) return 0;
      // A pixel more on each side for what antialiasing spills.
      const x = Math.floor(r.x0) - 1, y = Math.floor(r.y0) - 1;
      const w = Math.ceil(r.x1) + 1 - x, h = Math.ceil(r.y1) + 1 - y;
      if (w <= 0 || h <= 0 || w * h > LargestPixels) return 0;
      evict(w * h);
      const canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      ewPage.beginPicture(canvas, x, y);
      try {
        for (const [name, args] of r.ops) ewPage[name](...args);
      } finally {
        ewPage.endPicture();
      }
      const id = nextId++;
      kept.set(id, { canvas, x, y, pixels: w * h, used: ++uses });
      pixels += w * h;
      return id;
    },
    draw(id, x, y) {
      const p = kept.get(id);
      if (!p) return;
      p.used = ++uses;
      ewPage.drawPicture(p.canvas, x + p.x, y + p.y);
    },
    has: (id) => kept.has(id),
    drop,
    status: () => ({ pictures: kept.size, pixels }),
  };
})();
