// The page around the game: the canvas at the device's pixel ratio, the fonts
// loaded before the first frame (with the save, web/storage.js), the icons
// as the loader brings them in, and the drawing calls of the painter. The
// screen keeps its picture from frame to frame: a frame's shapes are
// gathered, and only where they differ from the last frame's (web/damage.js)
// is the screen drawn again.
'use strict';
window.ewPage = (() => {
  const canvas = document.getElementById('canvas');
  const screen = canvas.getContext('2d', { alpha: false });
  // Where the painter draws: the screen, or the front picture while it is made.
  let ctx = screen;
  // The output pixel at the drawing surface's corner.
  let base = { x: 0, y: 0 };
  let front = null;
  let frontMade = 0;  // counts the front pictures made, to know one from the next
  const pictureWas = [];
  // This frame's shapes while it is drawn ({ key, box, draw }), the last one's,
  // and whether the next is drawn whole (a new size or place, the first).
  let shapes = null;
  let shown = [];
  let whole = true;
  // Past this share of the game's canvas drawn again, the whole of it is.
  const MostDamage = 0.6;
  // The game's fonts, or the system's letters when one could not be had.
  const families = { sans: 'EwSans, sans-serif', bold: 'EwBold, sans-serif', title: 'EwBold, sans-serif' };
  const weights = { bold: 'bold ', title: 'bold ' };
  // DejaVu Sans: ascent and line height per em, as the desktop's fonts give them.
  const Ascent = 0.928, LineHeight = 1.164;
  // The loader's icons, more coming in while the game waits on its entry screen.
  const icons = ewLoader.icons();
  const tinted = new Map();
  const MaxTinted = 256;
  let ratio = 1;
  let frame = { x: 0, y: 0, w: 0, h: 0 };
  let hooks = null;
  // iconsMissed: how often a frame asked for an icon not yet in (none should).
  const status = { started: false, firstFrameMs: null, frames: 0, iconsMissed: 0 };

  function have(icon) {
    if (icons.has(icon)) return true;
    ++status.iconsMissed;
    return false;
  }

  function fontOf(font, px) {
    return `${weights[font] ?? ''}${px}px ${families[font] ?? families.sans}`;
  }

  function fit() {
    ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      whole = true;  // a canvas sized anew is empty
      return true;
    }
    return false;
  }

  function path(xy, from, n) {
    ctx.moveTo(xy[2 * from], xy[2 * from + 1]);
    for (let i = 1; i < n; ++i) ctx.lineTo(xy[2 * (from + i)], xy[2 * (from + i) + 1]);
    ctx.closePath();
  }

  // Greedy word wrap at wrapPx, a word wider than the line standing alone,
  // as the desktop wraps.
  function lines(text, wrapPx) {
    const out = [];
    for (const paragraph of text.split('\n')) {
      if (wrapPx <= 0) {
        out.push(paragraph);
        continue;
      }
      let line = '';
      let any = false;
      for (const word of paragraph.split(' ')) {
        if (!word) continue;
        const joined = line ? `${line} ${word}` : word;
        if (!line || ctx.measureText(joined).width <= wrapPx) line = joined;
        else {
          out.push(line);
          line = word;
        }
        any = true;
      }
      if (any || !paragraph) out.push(line);
    }
    return out;
  }

  function tintedIcon(name, px, r, g, b) {
    const key = `${name}|${px}|${r},${g},${b}`;
    let c = tinted.get(key);
    if (c) {
      tinted.delete(key);
      tinted.set(key, c);
      return c;
    }
    // The icon's shape filled in the colour, centred in a px square.
    const shape = icons.get(name);
    c = document.createElement('canvas');
    c.width = c.height = px;
    const t = c.getContext('2d');
    const scale = Math.min(px / shape.w, px / shape.h);
    t.setTransform(scale, 0, 0, scale, (px - shape.w * scale) / 2 - shape.x * scale, (px - shape.h * scale) / 2 - shape.y * scale);
    t.fillStyle = `rgb(${r},${g},${b})`;
    t.fill(shape.path);
    tinted.set(key, c);
    if (tinted.size > MaxTinted) tinted.delete(tinted.keys().next().value);
    return c;
  }

  function plain() {
    ctx.setTransform(1, 0, 0, 1, -base.x, -base.y);
  }

  function place(t) {
    ctx.setTransform(t[0], t[1], t[2], t[3], t[4] - base.x, t[5] - base.y);
  }

  function upright(t) {
    return Math.abs(t[1]) < 1e-9 && Math.abs(t[2]) < 1e-9 && Math.abs(t[0] - 1) < 1e-6 && Math.abs(t[3] - 1) < 1e-6;
  }

  // A shape meant for the screen waits for the frame's end; one for a front
  // or a kept picture is drawn at once.
  function gather(key, box, draw) {
    if (!shapes || ctx !== screen) return draw();
    shapes.push({ key, box, draw });
  }

  function pointsBox(xy, from = 0, to = xy.length) {
    const b = [Infinity, Infinity, -Infinity, -Infinity];
    for (let i = from; i < to; i += 2) {
      if (xy[i] < b[0]) b[0] = xy[i];
      if (xy[i] > b[2]) b[2] = xy[i];
      if (xy[i + 1] < b[1]) b[1] = xy[i + 1];
      if (xy[i + 1] > b[3]) b[3] = xy[i + 1];
    }
    return b;
  }

  // The box of a rectangle of local coordinates under the transform t.
  function placedBox(t, x0, y0, x1, y1) {
    const xy = [];
    for (const [u, v] of [[x0, y0], [x1, y0], [x0, y1], [x1, y1]]) xy.push(t[0] * u + t[2] * v + t[4], t[1] * u + t[3] * v + t[5]);
    return pointsBox(xy);
  }

  function drawPath(xy, colour) {
    ctx.beginPath();
    path(xy, 0, xy.length / 2);
    ctx.fillStyle = colour;
    ctx.fill();
  }

  function drawGradient(xy, x0, y0, x1, y1, top, bottom) {
    const g = ctx.createLinearGradient(x0, y0, x1, y1);
    g.addColorStop(0, top);
    g.addColorStop(1, bottom);
    ctx.beginPath();
    path(xy, 0, xy.length / 2);
    ctx.fillStyle = g;
    ctx.fill();
  }

  function drawRing(xy, n, colour) {
    ctx.beginPath();
    path(xy, 0, n);
    path(xy, n, n);
    ctx.fillStyle = colour;
    ctx.fill('evenodd');
  }

  // A text's lines, each with where it starts, and the box its letters may
  // touch (they may reach a little past their advances and the line's height).
  function layout(text, font, px, t, alignX, alignY, wrapPx, skipPx) {
    const fontName = fontOf(font, px);
    ctx.font = fontName;
    const ls = lines(text, wrapPx);
    const widths = ls.map((l) => ctx.measureText(l).width);
    const blockW = Math.max(1, Math.ceil(Math.max(...widths)));
    const height = Math.ceil(px * LineHeight);
    const skip = skipPx > 0 ? skipPx : height;
    const blockH = skip * (ls.length - 1) + height;
    const left = -alignX * blockW, top = -alignY * blockH;
    const ascent = Math.ceil(px * Ascent);
    const placed = [];
    ls.forEach((l, i) => {
      if (l) placed.push([l, left + Math.floor((blockW - widths[i]) * alignX), top + i * skip + ascent]);
    });
    const m = px / 4;
    return { fontName, placed, box: placedBox(t, left - m, top - m, left + blockW + m, top + blockH + m) };
  }

  // Lines laid out when the text came, drawn when the frame is shown.
  function drawText(fontName, t, colour, placed) {
    ctx.font = fontName;
    place(t);
    ctx.fillStyle = colour;
    ctx.textBaseline = 'alphabetic';
    for (const [l, x, y] of placed) ctx.fillText(l, x, y);
    plain();
  }

  function drawIcon(c, px, t, a) {
    ctx.globalAlpha = a;
    if (upright(t)) {
      ctx.drawImage(c, Math.round(t[4] - px / 2), Math.round(t[5] - px / 2));
    } else {
      place(t);
      ctx.drawImage(c, -px / 2, -px / 2);
      plain();
    }
    ctx.globalAlpha = 1;
  }

  // The frame's shapes on the screen: all of them, or within the damage only.
  function show() {
    const drawn = shapes;
    shapes = null;
    const { x, y, w, h } = frame;
    let boxes = null;
    if (!whole) {
      boxes = ewDamage.damage(shown, drawn, [x, y, x + w, y + h]);
      if (boxes.reduce((sum, b) => sum + ewDamage.area(b), 0) > MostDamage * w * h) boxes = null;
    }
    shown = drawn;
    if (!boxes) drawWhole(drawn);
    else if (boxes.length) drawWithin(drawn, boxes);
  }

  function drawWhole(drawn) {
    const { x, y, w, h } = frame;
    whole = false;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    for (const s of drawn) s.draw();
    ctx.restore();
    fillBars();
  }

  // Within boxes on whole pixels, what is drawn there is all of it.
  function drawWithin(drawn, boxes) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.save();
    ctx.beginPath();
    for (const b of boxes) ctx.rect(b[0], b[1], b[2] - b[0], b[3] - b[1]);
    ctx.clip();
    ctx.fillStyle = '#000';
    for (const b of boxes) ctx.fillRect(b[0], b[1], b[2] - b[0], b[3] - b[1]);
    for (const s of drawn) if (boxes.some((b) => ewDamage.meets(s.box, b))) s.draw();
    ctx.restore();
  }

  // A phone taller or wider than the game's canvas shows bars: dark wood
  // fading to black rather than a hard black edge. Nothing is read back from
  // the canvas, which would make a software canvas draw at once.
  function fillBars() {
    const { x, y, w, h } = frame;
    const W = canvas.width, H = canvas.height;
    if (w <= 0 || h <= 0) return;
    const bar = (x0, y0, x1, y1, gx0, gy0, gx1, gy1) => {
      if (x1 <= x0 || y1 <= y0) return;
      const g = ctx.createLinearGradient(gx0, gy0, gx1, gy1);
      g.addColorStop(0, '#2b1d13');
      g.addColorStop(1, '#000');
      ctx.fillStyle = g;
      ctx.fillRect(x0, y0, x1 - x0, y1 - y0);
    };
    bar(0, 0, W, y, 0, y, 0, 0);
    bar(0, y + h, W, H, 0, y + h, 0, H);
    bar(0, 0, x, H, x, 0, 0, 0);
    bar(x + w, 0, W, H, x + w, 0, W, 0);
  }

  return {
    status,
    pixelRatio: () => ratio,
    outputWidth: () => canvas.width,
    outputHeight: () => canvas.height,

    async boot(h) {
      hooks = h;
      fit();
      window.addEventListener('resize', () => fit() && hooks.redraw());
      window.addEventListener('pagehide', () => hooks.hidden());
      document.addEventListener('freeze', () => hooks.hidden());
      canvas.addEventListener('contextmenu', (e) => e.preventDefault());
      // A context the browser took back and gave again holds nothing.
      canvas.addEventListener('contextrestored', () => {
        whole = true;
        hooks.redraw();
      });
      const loaded = hooks.load();
      await Promise.all([document.fonts.load(fontOf('sans', 16)), document.fonts.load(fontOf('bold', 16)), loaded]);
      // A test may put files in the save folder and fix the clock, the seed
      // and the frames before the game starts (tests/web/, scripts/web-screenshots.mjs).
      const setUp = window.ewBeforeStart ? window.ewBeforeStart(hooks.files) ?? {} : {};
      // A save that cannot be loaded: the player chooses a copy or a new game first.
      if (!(await hooks.offer())) return;
      // Frames run by a test's commands start with every icon in, as the
      // desktop's do.
      if (setUp.framesByCommand) await ewLoader.allIcons();
      hooks.start(setUp.clock ?? '', setUp.seed ?? -1, setUp.framesByCommand ? 1 : 0);
    },
    started() {
      status.started = true;
    },
    // The next frame is drawn whole (web/canvas_renderer.cpp's forget).
    drawWholeNext() {
      whole = true;
    },
    // For tests: the frame last shown, drawn again whole.
    showWhole() {
      drawWhole(shown);
    },
    // Resolves when every change made so far is in the browser's database.
    persisted: () => ewSave.flushed(),

    beginFrame(x, y, w, h) {
      fit();
      if (x !== frame.x || y !== frame.y || w !== frame.w || h !== frame.h) whole = true;
      frame = { x, y, w, h };
      shapes = [];
    },
    // The front picture: the part of the canvas that stays while the rest moves.
    beginFront(x, y, w, h) {
      if (!front) front = document.createElement('canvas');
      if (front.width !== w || front.height !== h) {
        front.width = w;
        front.height = h;
      }
      ctx = front.getContext('2d', { alpha: false });
      ++frontMade;
      base = { x, y };
      ctx.globalAlpha = 1;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, w, h);
      plain();
    },
    endFront() {
      ctx = screen;
      base = { x: 0, y: 0 };
    },
    drawFront(x, y) {
      gather([frontMade, x, y], [x, y, x + front.width, y + front.height], () => ctx.drawImage(front, x, y));
    },
    // A kept picture (web/pictures.js) is drawn into its own canvas, whose
    // corner is the output pixel (x, y); then the painter goes back to where
    // it was drawing.
    beginPicture(c, x, y) {
      pictureWas.push([ctx, base]);
      ctx = c.getContext('2d');
      base = { x, y };
      plain();
    },
    endPicture() {
      [ctx, base] = pictureWas.pop();
      plain();
    },
    drawPicture(c, x, y) {
      gather([c, x, y], [x, y, x + c.width, y + c.height], () => {
        plain();
        ctx.drawImage(c, x, y);
      });
    },
    hasIcon: have,
    iconsIn: () => ewLoader.iconsIn(),
    endFrame() {
      show();
      ++status.frames;
      if (status.firstFrameMs === null) status.firstFrameMs = performance.now();
    },
    // The painter's points live in the wasm heap, reused by its next call:
    // a shape kept for the frame's end keeps a copy.
    fillPath(xy, colour) {
      if (!shapes || ctx !== screen) return drawPath(xy, colour);
      const p = xy.slice();
      gather([colour, p], pointsBox(p), () => drawPath(p, colour));
    },
    fillGradient(xy, x0, y0, x1, y1, top, bottom) {
      if (!shapes || ctx !== screen) return drawGradient(xy, x0, y0, x1, y1, top, bottom);
      const p = xy.slice();
      gather([top, bottom, x0, y0, x1, y1, p], pointsBox(p), () => drawGradient(p, x0, y0, x1, y1, top, bottom));
    },
    fillRing(xy, n, colour) {
      if (!shapes || ctx !== screen) return drawRing(xy, n, colour);
      const p = xy.slice();
      gather([colour, n, p], pointsBox(p, 0, 2 * n), () => drawRing(p, n, colour));
    },
    text(text, font, px, t, alignX, alignY, wrapPx, skipPx, colour) {
      const { fontName, placed, box } = layout(text, font, px, t, alignX, alignY, wrapPx, skipPx);
      gather([text, fontName, colour, alignX, alignY, wrapPx, skipPx, t], box, () => drawText(fontName, t, colour, placed));
    },
    // The output pixels a text may touch, for a kept picture (web/pictures.js).
    textBox: (...args) => layout(...args).box,
    textWidth(text, font, px) {
      ctx.font = fontOf(font, px);
      return ctx.measureText(text).width;
    },
    icon(name, px, t, r, g, b, a) {
      if (!have(name)) return false;
      if (a <= 0) return true;
      const c = tintedIcon(name, px, r, g, b);
      const h = px / 2 + 1;
      gather([c, px, a, t], placedBox(t, -h, -h, h, h), () => drawIcon(c, px, t, a));
      return true;
    },
  };
})();
